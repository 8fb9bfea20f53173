// Hyperlinks of the external-object list: a display text, a target, and for links to a slide
// of the same presentation the slide reference taken from the target.
#pragma once

#include "pptfile/ex_object.h"
#include "pptfile/generic_biff.h"

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::pptfile {

class THyperLinkObject : public TExObject {
public:
  uint32_t HyperLinkId = 0;
  std::u16string SlideRef; // the second part of a target made of more than two non-empty parts
};

class THyperLinks {
public:
  const std::vector<THyperLinkObject>& Items() const { return items_; }
  size_t Count() const { return items_.size(); }
  const THyperLinkObject* FindById(uint32_t hyperLinkId) const;
  void Add(THyperLinkObject link) { items_.push_back(std::move(link)); }

private:
  std::vector<THyperLinkObject> items_;
};

// A slide link's target is "slide id,slide number,title": with more than two non-empty
// comma-separated parts, the second part; else empty.
std::u16string SlideRefOfTarget(const std::u16string& target);

// One ExHyperlink container.
THyperLinkObject ReadHyperLink(const TGenericBiff& exHyperlink);
// Every ExHyperlink of an ExObjList container.
THyperLinks ReadHyperLinks(const TGenericBiff& exObjList);

} // namespace movelle::pptfile
