// The external-object list as the shapes see it: every hyperlink, sound, movie, CD track and
// OLE object, found by the external-object id of a shape's reference.
#pragma once

#include "pptfile/ex_object.h"
#include "pptfile/generic_biff.h"

#include <memory>
#include <vector>

namespace movelle::pptfile {

class TDecodeBudget;

class TPersistDirectory;

class TMediaObjects {
public:
  const std::vector<std::unique_ptr<TExObject>>& Items() const { return items_; }
  size_t Count() const { return items_.size(); }
  // The media or OLE object with that id, or null; hyperlinks never match.
  TMediaObject* FindById(uint32_t exObjId) const;
  void Add(std::unique_ptr<TExObject> object) { items_.push_back(std::move(object)); }

private:
  std::vector<std::unique_ptr<TExObject>> items_;
};

// The objects of an ExObjList container. An embedded OLE object's storage is found through the
// persist directory; ReadNow reads it at once, else LoadData reads it later. Throws ReadError
// when the records are damaged.
// OLE storages are charged to `budget` when given.
TMediaObjects ReadMediaObjects(const TGenericBiff& exObjList, const TPersistDirectory& persistDirectory, bool readNow,
                               TDecodeBudget* budget = nullptr);

} // namespace movelle::pptfile
