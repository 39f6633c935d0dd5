/*
 * Stores pictures with their keys in the order added, and hands them out by an index from 1.
 */
#include "platform/forms/imagelist.h"

#include "platform/vb/error.h"

namespace vb {

ImageList::ImageList(Form* form, std::string name) : Control(form, std::move(name)) { setVisible(false); }

int ImageList::addImage(const Picture& p, const std::string& key) {
  images_.emplace_back(key, p);
  return imageCount();
}

const Picture& ImageList::ListImages(int index) const {
  if (index < 1 || index > imageCount()) vb::raise(35600, "Index out of bounds");
  // The reference points into the vector, so a later addImage may invalidate it.
  return images_[static_cast<std::size_t>(index - 1)].second;
}

}  // namespace vb
