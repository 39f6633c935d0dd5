#pragma once
// ImageList: pictures indexed from 1 for toolbar buttons and tree nodes.

#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace vb {

class ImageList : public Control {
 public:
  ImageList(Form* form, std::string name);
  std::string typeName() const override { return "ImageList"; }
  // ListImages.Add: appends (index = count).
  int addImage(const Picture& p, const std::string& key = std::string());
  // ListImages(i) from 1; out of range throws 35600.
  const Picture& ListImages(int index) const;
  int imageCount() const { return static_cast<int>(images_.size()); }
  // Icon size in twips.
  double ImageWidth() const { return imageWidth_; }
  double ImageHeight() const { return imageHeight_; }
  void setImageSize(double w, double h) { imageWidth_ = w, imageHeight_ = h; }

 private:
  std::vector<std::pair<std::string, Picture>> images_;
  double imageWidth_ = 240, imageHeight_ = 240;
};

}  // namespace vb
