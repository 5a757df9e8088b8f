/*
 * Answers each paint request by having the main window repaint its frame.
 */
#include "run/formpainter.h"

#include "run/mainform.h"

namespace kipkip {

void FormPainter::Paint()
{
    form_.FormPaint();
}

}  // namespace kipkip
