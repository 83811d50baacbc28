// The label-sheet import: the eleven sheets as the list shows them, the info text in both
// units, the paper each sheet fills, the Place record it gives, the two questions and what each
// answer does to the printer setup's paper; and the dialog remembering its choice.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/ControlId.h"
#include "controls/TextStatic.h"
#include "platform/ScriptedMessageBoxService.h"
#include "settings/SettingsFile.h"
#include "support/TempProgramFolder.h"
#include "tools/import_label/DlgImportLabel.h"
#include "tools/import_label/ImportLabelLogic.h"

namespace vellumora::tools {
namespace {

using util::MessageResult;
using Logic = ImportLabelLogic;

// Each entry pads the label count to two places, so one digit gets an extra space ("Avery 5164:  6
// labels") and two digits do not ("Avery 5167: 80 labels"). The list has eleven entries.
TEST(LabelSheets, ListTextsAndPapers) {
  Logic logic;
  const std::vector<std::string> entries = logic.Entries();
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0], "Avery 5164:  6 labels/sheet, 2 columns,(Shipping)");
  EXPECT_EQ(entries[2], "Avery 8196:  9 labels/sheet, 3 columns,(3.5 Diskette)");
  EXPECT_EQ(entries[10], "Avery 5167: 80 labels/sheet, 4 columns,(Address)");

  struct Case {
    int row;
    double width, height;
  } cases[] = {
      {0, 210.72, 279.15},  // 2 x 4.0 + 2 x 0.148 by 3 x 3.33 + 2 x 0.5 inches
      {2, 215.9, 247.65},   // three rows of 2.75 with 0.25 between them
      {9, 215.9, 279.4},    // Letter: columns and gaps, less the last gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // The paper is computed after converting the inch template to millimetres. For row 0 the width
    // is 2 x 4.0 + 2 x 0.148 = 8.296 in, which is 210.7184 mm, and the height is 10.99 in, which
    // is 279.146 mm. Both are within 0.005 of the expected values.
    const SheetPaper paper = PaperOfSheet(InMillimetres(LabelSheetsInInches()[c.row]));
    EXPECT_NEAR(paper.width, c.width, 0.005);
    EXPECT_NEAR(paper.height, c.height, 0.005);
  }
}

// Sheet 0 in millimetres shows two decimals in each field: 0.148 in becomes 3.7592, shown as
// "3.76", and 3.33 in becomes 84.582, shown as "84.58". The paper-size line stays in millimetres
// with two decimals whichever unit is chosen.
TEST(LabelSheets, InfoTextInBothUnitsKeepsThePaperInMillimetres) {
  Logic logic;
  logic.Select(0);
  EXPECT_EQ(logic.InfoText(),
            "\xAB"
            "margin-left:    3.76,\tmargin-top  :   12.70\n"
            "place-width:  101.60,\tlabel-height:   84.58\n"
            "gap-width  :    0.00,\tgap-height  :    0.00\n"
            "paper size:\t210.72 x 279.15\n");
  // Switching to inches changes only the four label lines, which now show four decimals. The paper
  // line is the same text as before.
  logic.SetInInches(true);
  EXPECT_EQ(logic.InfoText(),
            "\xAB"
            "margin-left:  0.1480,\tmargin-top  :  0.5000\n"
            "place-width:  4.0000,\tlabel-height:  3.3300\n"
            "gap-width  :  0.0000,\tgap-height  :  0.0000\n"
            "paper size:\t210.72 x 279.15\n");
}

// With a sheet on paper other than the printer's, the Yes/No/Cancel question is asked: Yes imports
// and sets custom paper, No imports and leaves the paper, Cancel imports nothing. With a sheet
// matching the paper, only a Yes/No continue question is asked, and No imports nothing.
TEST(LabelSheets, ImportAsksByPaperAndFillsThePlace) {
  struct Case {
    const char* what;
    bool same_paper;
    MessageResult answer;
    bool imported;
    bool paper_changed;
  } cases[] = {
      {"other paper, Yes", false, MessageResult::Yes, true, true},
      {"other paper, No", false, MessageResult::No, true, false},
      {"other paper, Cancel", false, MessageResult::Cancel, false, false},
      {"same paper, Yes", true, MessageResult::Yes, true, false},
      {"same paper, No", true, MessageResult::No, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::PrinterSettings printer;  // A4
    if (c.same_paper) {
      // Letter as typed in mm: the sheet's computed 215.9 x 279.4 carries rounding.
      printer.use_custom_paper = 1;
      printer.custom_paper_width = 215.9;
      printer.custom_paper_height = 279.4;
    }
    // The copy lets each case other than "Yes" on other paper prove, by comparing the whole
    // struct, that the printer setup was left as it was.
    const settings::PrinterSettings before = printer;
    platform::ScriptedMessageBoxService messages;
    // The scripted service holds one expected question with its answer. Done() later reports in
    // `why` any question that was expected but not asked, or asked but not expected.
    messages.Expect(c.same_paper ? Logic::kContinueQuestion : Logic::kChangePaperQuestion,
                    c.answer);
    Logic logic;
    logic.Select(c.same_paper ? 9 : 0);
    EXPECT_EQ(logic.Import(messages, printer), c.imported);
    std::string why;
    EXPECT_TRUE(messages.Done(&why)) << why;
    // The buttons of the first recorded box show which of the two question forms was shown.
    ASSERT_FALSE(messages.History().empty());
    EXPECT_EQ(messages.History()[0].buttons,
              c.same_paper ? util::MessageButtons::YesNo : util::MessageButtons::YesNoCancel);
    if (c.paper_changed) {
      EXPECT_EQ(printer.use_custom_paper, 1);
      EXPECT_NEAR(printer.custom_paper_width, 210.72, 0.005);
      EXPECT_NEAR(printer.custom_paper_height, 279.15, 0.005);
    } else {
      EXPECT_EQ(printer, before);
    }
    // A refused import leaves no Place, so the field checks below apply only to imported cases.
    if (!c.imported) continue;
    const model::Place& place = logic.ImportedPlace();
    // Each Place field must equal the sheet's millimetre value exactly: the left and top margins
    // go to margin_x and margin_y, the gaps to gap_x and gap_y.
    const LabelSheetTemplate mm = InMillimetres(LabelSheetsInInches()[logic.Selected()]);
    EXPECT_STREQ(place.tag, "PLACE");
    EXPECT_DOUBLE_EQ(place.margin_x, mm.margin_left);
    EXPECT_DOUBLE_EQ(place.margin_y, mm.margin_top);
    EXPECT_DOUBLE_EQ(place.label_width, mm.label_width);
    EXPECT_DOUBLE_EQ(place.label_height, mm.label_height);
    EXPECT_DOUBLE_EQ(place.gap_x, mm.gap_width);
    EXPECT_DOUBLE_EQ(place.gap_y, mm.gap_height);
  }
}

// Stored options point at row 99, which does not exist, so the dialog is expected to open on row 4
// with inches checked. After the user picks row 1 and millimetres, the saved options read back as
// {1, 1}.
TEST(LabelSheets, DialogRemembersSheetAndUnitAndImportsOnYes) {
  vellumora::testing::TempProgramFolder program(false);
  {
    // The settings file lives in its own block so it is closed before the dialog opens and reads
    // it.
    settings::SettingsFile settings;
    ASSERT_TRUE(settings.CreateOrOpen());
    ASSERT_TRUE(settings.SaveImportLabelOptions({99, 0}));  // a row that is not there, inches
  }
  platform::ScriptedMessageBoxService messages;
  settings::PrinterSettings printer;
  {
    DlgImportLabel dialog(printer, {&messages, nullptr, nullptr});
    auto* sheets = controls::FindControl<QComboBox>(&dialog, Logic::kSheetListId);
    EXPECT_EQ(sheets->currentIndex(), 4);
    EXPECT_TRUE(controls::FindControl<QRadioButton>(&dialog, Logic::kInchId)->isChecked());
    auto* info = controls::FindControl<controls::TextStatic>(&dialog, Logic::kInfoId);
    // Row 4 in inches shows its place width with four decimals.
    EXPECT_NE(info->Text().find("place-width:  4.0000"), std::string::npos) << info->Text();

    sheets->setCurrentIndex(1);
    QTest::mouseClick(controls::FindControl<QRadioButton>(&dialog, Logic::kMillimetreId),
                      Qt::LeftButton);
    // Row 1 in millimetres shows 4.25 in x 25.4 = 107.95 with two decimals.
    EXPECT_NE(info->Text().find("place-width:  107.95"), std::string::npos) << info->Text();
    // Row 1's paper differs from the printer's default, so the change-paper question comes.
    // Answering No keeps the paper but still imports, so the dialog ends accepted.
    messages.Expect(Logic::kChangePaperQuestion, MessageResult::No);
    QTest::mouseClick(controls::FindControl<QPushButton>(&dialog, Logic::kImportId),
                      Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Row 1's label height is 2.75 in, kept as 69.85 mm in the imported Place.
    EXPECT_DOUBLE_EQ(dialog.ImportedPlace().label_height, 2.75 * 25.4);
  }
  std::string why;
  EXPECT_TRUE(messages.Done(&why)) << why;
  // The saved options are read back only after the dialog's block has ended and the dialog is
  // destroyed.
  settings::SettingsFile settings;
  ASSERT_TRUE(settings.OpenExisting());
  EXPECT_EQ(settings.LoadImportLabelOptions(), (settings::ImportLabelOptions{1, 1}));
}

}  // namespace
}  // namespace vellumora::tools
