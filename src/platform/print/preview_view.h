#pragma once
// The preview of the print control: the shown page on grey, at the zoom.

#include <QScrollArea>
#include <functional>

#include "platform/print/page_model.h"

namespace prn {

class PreviewView : public QScrollArea {
 public:
  PreviewView();
  // Shows `page` (from 0) of `doc` at `zoom` percent (0 fits the page).
  void show(const Document* doc, int page, int zoom);
  // Ctrl+wheel asks for a zoom step of +10 or -10.
  std::function<void(int step)> onZoomStep;

 protected:
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  class PageWidget;
  PageWidget* page_;
  const Document* doc_ = nullptr;
  int index_ = 0, zoom_ = 100;
};

}  // namespace prn
