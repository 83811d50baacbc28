// Pictures of the image editor, the image library picker and the group images picker, over the
// shipped library and group images.

#include <QLineEdit>
#include <QTest>

#include "controls/KeyEdit.h"
#include "editors/EditorServices.h"
#include "editors/image/DlgEditImage.h"
#include "editors/image/DlgGroupImages.h"
#include "editors/image/DlgImageLibrary.h"
#include "support/ShotRegistry.h"
#include "util/FixedText.h"

namespace {

using namespace vellumora;
using editors::DlgEditImage;

VELLUMORA_SHOTS(ShootImageEditors) {
  model::Image image;
  image.used = 1;
  image.fit = model::Image::kFitPrintRect;
  image.print_rect = {2, 3, 28, 29};
  image.source_rect = {0, 0, 30.48, 30.48};
  image.transparent_colors[1] = 0x00FF00;
  util::CopyFixedTextWhole(image.file_name, "update\\group\\Pictures\\flower.bmp");
  {
    DlgEditImage dialog(image, 0, 0, editors::EditorServices{}, nullptr);
    dialog.show();
    QTest::qWaitForWindowExposed(&dialog);
    // A clip area narrower than the picture, and a colour picked from the flower.
    auto* left = controls::FindControl<controls::KeyEdit>(&dialog, DlgEditImage::kClipLeftId);
    left->setText("3.5");
    QTest::keyClick(left, Qt::Key_Return);
    auto* top = controls::FindControl<controls::KeyEdit>(&dialog, DlgEditImage::kClipTopId);
    top->setText("2.8");
    QTest::keyClick(top, Qt::Key_Return);
    const util::Rect& shown = dialog.Editor().DisplayRect();
    QTest::mouseClick(controls::FindControl<QWidget>(&dialog, DlgEditImage::kPreviewId),
                      Qt::RightButton, {},
                      QPoint((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2));
    context.shooter.Shoot(&dialog, "image-editor");
  }
  {
    editors::DlgImageLibrary dialog(0, 0, 1, 4, 0, {}, nullptr);
    context.shooter.Shoot(&dialog, "image-library");
  }
  {
    editors::DlgGroupImages dialog({}, nullptr);
    dialog.Start("update\\group\\Pictures\\fish.bmp");
    context.shooter.Shoot(&dialog, "group-images");
  }
}

}  // namespace
