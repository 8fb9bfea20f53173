// The slide, master and notes page objects of a presentation, one per entry of its slide lists,
// with their masters and notes pages resolved by id, and the drawing group's default shape
// properties that every shape starts from. Built once the document's lists are read.
//
//   TSlideModel& model = presentation->Model();
//   for (const auto& slide : model.Slides())
//     if (TShapes* shapes = slide->Shapes()) ... // read on first use
#pragma once

#include "pptfile/shape_properties.h"

#include <memory>
#include <string>
#include <vector>

namespace movelle::pptfile {

class TPresentation;
class TSlide;
class TMaster;

class TSlideModel {
public:
  explicit TSlideModel(const TPresentation& presentation);
  ~TSlideModel();
  TSlideModel(const TSlideModel&) = delete;
  TSlideModel& operator=(const TSlideModel&) = delete;

  // Creates the objects of every list, resolves masters and notes pages and, when the file is
  // not kept open, reads every drawing now. A slide whose records are damaged stays empty and
  // the problem is noted in Warnings.
  void Build();

  const TPresentation& Presentation() const { return *presentation_; }
  const TDffPropSet& DefaultProperties() const { return defaultProperties_; }
  const std::vector<std::unique_ptr<TSlide>>& Slides() const { return slides_; }
  const std::vector<std::unique_ptr<TMaster>>& Masters() const { return masters_; }
  const std::vector<std::unique_ptr<TSlide>>& NotesPages() const { return notesPages_; }

  // The master or notes page with that slide id; null when absent.
  TMaster* FindMaster(uint32_t slideId) const;
  TSlide* FindNotesPage(uint32_t slideId) const;
  // Chains of masters are never longer than this (links that would close a loop are dropped).
  size_t MasterChainLimit() const { return masters_.size() + 1; }

  const std::vector<std::string>& Warnings() const { return warnings_; }

private:
  void readDefaultProperties();
  void resolveLinks();
  void breakMasterLoops();

  const TPresentation* presentation_;
  TDffPropSet defaultProperties_;
  std::vector<std::unique_ptr<TMaster>> masters_;
  std::vector<std::unique_ptr<TSlide>> slides_;
  std::vector<std::unique_ptr<TSlide>> notesPages_;
  std::vector<std::string> warnings_;
};

} // namespace movelle::pptfile
