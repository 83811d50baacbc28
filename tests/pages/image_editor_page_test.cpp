// The image editor as the program opens it: from the Single page's common-property button, and
// from the preview sheet's "Edit image" button, with the real editor class, the real preview
// and the page's own project and images.

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <memory>

#include "PageFixture.h"
#include "PreviewTestKit.h"
#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "editors/image/DlgEditImage.h"
#include "pages/PreviewRunner.h"
#include "pages/QtPropertyEditors.h"
#include "pages/preview/SheetPreview.h"
#include "pages/preview/SheetPreviewPgGragh.h"
#include "pages/single/SheetMainPgSingle.h"
#include "support/ModalDriver.h"

namespace vellumora::pages::testing {
namespace {

using controls::FindControl;
using editors::DlgEditImage;
using vellumora::testing::ModalDriver;
using Window = SheetMainPgSingle;

class ImageEditorOnThePage : public SinglePageTest {
 protected:
  ImageEditorOnThePage() {
    editors::EditorServices editor_services;
    editor_services.dialogs = {&messages_, nullptr, nullptr};
    editor_services.files = &files_;
    real_editors_ = std::make_unique<QtPropertyEditors>(nullptr, editor_services);
    previews_ = std::make_unique<QtPreviewRunner>(
        nullptr, controls::DialogServices{&messages_, nullptr, nullptr}, &options_);
    services_.editors = real_editors_.get();
    services_.previews = previews_.get();
    window_ = std::make_unique<Window>(services_);
    window_->resize(window_->sizeHint());
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    files_.ExpectChoose(controls::FileDialogKind::kNewProject, File("p.vqs"));
    std::string given;
    EXPECT_EQ(Logic().DoProjectCommand(kCmdNew, given), kStatusNewDone);
    Logic().SetModifiedFlag(false);
  }

  SingleProjectPage& Logic() { return window_->Logic(); }
  model::CommonProps& Common() { return Logic().Project().common; }

  std::unique_ptr<QtPropertyEditors> real_editors_;
  std::unique_ptr<QtPreviewRunner> previews_;
  std::unique_ptr<Window> window_;
};

TEST_F(ImageEditorOnThePage, TheCommonButtonOpensTheEditorOnTheSelectedImage) {
  // The template's second image is a library tile, loaded into the page's slot.
  Common().selected_item = model::CommonProps::kSelectImage1 + 1;
  ASSERT_EQ(Common().images[1].used, 1);
  ASSERT_FALSE(Logic().LabelImages().At(1).IsNull());
  ModalDriver driver([](QWidget* modal) {
    ASSERT_NE(qobject_cast<DlgEditImage*>(modal), nullptr);
    EXPECT_EQ(FindControl<controls::TextStatic>(modal, DlgEditImage::kFileId)->Text(),
              "library\\single1.bmp");
    FindControl<QComboBox>(modal, DlgEditImage::kFitId)->setCurrentIndex(2);
    QTest::mouseClick(FindControl(modal, controls::kOkButtonId), Qt::LeftButton);
  });
  QTest::mouseClick(FindControl(window_.get(), Window::kIdCommonButton), Qt::LeftButton);
  ASSERT_TRUE(driver.Appeared());
  EXPECT_EQ(Common().images[1].fit, 2);
  EXPECT_TRUE(Logic().IsModified());
}

TEST_F(ImageEditorOnThePage, ThePreviewsEditImageButtonRunsTheEditor) {
  bool edited_in_preview = false;
  ModalDriver preview([&edited_in_preview](QWidget* modal) {
    auto* sheet = qobject_cast<SheetPreview*>(modal);
    ASSERT_NE(sheet, nullptr);
    auto* edit = FindControl<QWidget>(sheet, SheetPreviewPgGragh::kEditImageId);
    ASSERT_TRUE(edit->isEnabled());
    FindControl<QComboBox>(sheet, SheetPreviewPgGragh::kImageComboId)->setCurrentIndex(0);
    ModalDriver editor([sheet](QWidget* dialog) {
      ASSERT_NE(qobject_cast<DlgEditImage*>(dialog), nullptr);
      // Over the preview, so that it stays in front of the window that opened it.
      EXPECT_EQ(dialog->parentWidget(), sheet);
      FindControl<QCheckBox>(dialog, DlgEditImage::kUseId)->setChecked(false);
      QTest::mouseClick(FindControl(dialog, DlgEditImage::kApplyId), Qt::LeftButton);
      QTest::mouseClick(FindControl(dialog, controls::kOkButtonId), Qt::LeftButton);
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(editor.Appeared());
    edited_in_preview = sheet->IsChanged();
    sheet->reject();
  });
  ASSERT_EQ(Logic().PrintProject(testing::Paper(), 0), 1);
  ASSERT_TRUE(preview.Appeared());
  EXPECT_TRUE(edited_in_preview);
  EXPECT_EQ(Common().images[0].used, 0);
  // The file name stays with the unused image; the page's slot was emptied by the reload.
  EXPECT_EQ(util::FixedTextView(Common().images[0].file_name), "library\\single0.bmp");
  EXPECT_TRUE(Logic().LabelImages().At(0).IsNull());
  EXPECT_TRUE(Logic().IsModified());
}

}  // namespace
}  // namespace vellumora::pages::testing
