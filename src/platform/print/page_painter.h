#pragma once
// Paints one page of the model with a painter whose coordinates are twips.

#include <QImage>
#include <QPainter>

#include "platform/print/page_model.h"

namespace prn::detail {

void paintPage(QPainter& painter, const Page& page);
// The page as an image at `dpi` (1440 twips per inch), white paper.
QImage pageImage(const Document& doc, int index, double dpi);

}  // namespace prn::detail
