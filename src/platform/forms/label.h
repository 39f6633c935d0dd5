#pragma once
// Label: caption with "&" access keys ("&&" shows one "&"), optional
// auto-size (width follows the caption) and word wrap (height follows).

#include "platform/forms/control.h"

namespace vb {

class Label : public Control {
 public:
  Label(Form* form, std::string name);
  std::string typeName() const override { return "Label"; }

  // The raw caption as assigned (with "&&").
  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& c);
  // The text as shown ("&&" -> "&", lone "&" removed).
  std::string displayText() const;
  bool trySetCaption(const std::string& c) override;

  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  // 0 transparent, 1 opaque.
  int BackStyle() const { return backStyle_; }
  void setBackStyle(int v);
  // 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void setAlignment(int v);
  // 0 none, 1 fixed single.
  void setBorderStyle(int v);
  int BorderStyle() const { return borderStyle_; }
  void setFont(const vb::Font& f) override;
  void setWidth(double v) override;

  // The control that the access key focuses (the next in tab order by
  // default, as VB does).
  Event<> Click;
  Event<> DblClick;

  void performClick() override { Click.raise(); }
  void performDblClick() override { DblClick.raise(); }
  void copyDesignFrom(const Control& other) override;
  void syncView() override;

 protected:
  void placed() override;

 private:
  void measure();
  // The pixel width a wrapping label was last measured at.
  int measuredWidth_ = -1;
  std::string caption_;
  bool autoSize_ = false, wordWrap_ = false;
  int backStyle_ = 1, alignment_ = 0, borderStyle_ = 0;
};

// "&" markup of captions: the displayed text and the access-key letter.
std::string captionDisplayText(const std::string& caption);
char32_t captionAccessKey(const std::string& caption);

}  // namespace vb
