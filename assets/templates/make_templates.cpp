// make_templates FOLDER: writes the new-project templates default.vqs, default.vqm and
// default.vqf into FOLDER. A new project starts from its template; the project page then sets
// the border, the background and the first images in use as the user chose, so each template
// gives them a sensible look without using them.

#include <cstdio>
#include <string>

#include "model/BaseFormat.h"
#include "model/BaseMultiple.h"
#include "model/BaseSingle.h"
#include "model/ProjectKind.h"
#include "util/Thumbnails.h"

namespace {

using namespace vellumora::model;

// A sheet of 3 x 10 labels of the default size (66.67 x 25.4 mm) on the default paper, A4 with
// the default unprintable edges. The layout keeps to the paper less its right and bottom edges
// (208 x 271.6 mm): with gaps between them three columns would need 211.1 mm, so the columns
// touch (4.76 + 3 x 66.67 = 204.77 mm, room for a right edge up to 5.23 mm), and the sheet
// starts higher (8.1 + 10 x 25.4 + 9 x 1 = 271.1 mm). The 1 mm gap between rows also keeps an
// 11th row off a page printed with no edges at all (8.1 + 11 x 26.4 - 1 = 297.5 mm), so the
// sheet is 3 x 10 for any bottom edge up to 25.9 mm.
void SetUpSheet(Place& place) {
  place.margin_x = 4.76;
  place.margin_y = 8.1;
  place.label_width = 66.67;
  place.label_height = 25.4;
  place.gap_x = 0;
  place.gap_y = 1.0;
}

// Two library images for such a label, one above the other in a column at the left edge,
// resized to their print rectangles; the text starts to the right of that column, so however
// long its lines grow they never run under the images. Their thumbnails are cut from library
// tiles (0, 0) and (0, 1) when the project is opened.
void SetUpLook(Base& project, int32_t project_kind) {
  SetUpSheet(project.place);
  project.common.border.shape = Border::kShapeCornerEllipse;
  project.common.border.corner_width = project.common.border.corner_height = 2.0;
  const MmRect column[2] = {{1.5, 1.5, 9.5, 9.5}, {1.5, 15.9, 9.5, 23.9}};
  for (int i = 0; i < 2; ++i) {
    Image& image = project.common.images[i];
    image.fit = Image::kFitPrintRect;
    image.print_rect = column[i];
    image.tile_row = 0;
    image.tile_column = static_cast<int16_t>(i);
    std::string name = "library\\" + vellumora::util::ThumbnailFileName(project_kind, i);
    image.SetFilePath(name);
  }
  project.align.horizontal = Align::kLeft;
  project.align.horizontal_margin = 12.0;
}

bool WriteSingle(const std::string& folder) {
  BaseSingle project;
  SetUpLook(project, kProjectSingle);
  return project.SaveAs(folder + "/default.vqs");
}

bool WriteMultiple(const std::string& folder) {
  BaseMultiple project;
  SetUpLook(project, kProjectMultiple);
  project.records.Append("Ada Quill\n14 Orchard Row\nBramford BR2 6LT");
  project.records.Append("Tomas Reed\n3 Station Approach\nHollins HL9 1AD");
  project.records.Append("Mira Cole\n88 Canal Street\nWestmere WM4 0QS");
  project.current_record = 0;
  return project.SaveAs(folder + "/default.vqm");
}

bool WriteFormat(const std::string& folder) {
  BaseFormat project;
  SetUpLook(project, kProjectFormat);
  // "No. 000001", "No. 000002"... over "Code: " and eight random letters and digits.
  project.rows.AddRow();
  project.rows.AddRow();
  FormatCell* label = project.rows.GetCell(0, 0);
  label->text = "No.";
  label->leading = 1;
  FormatCell* number = project.rows.GetCell(0, 1);
  number->kind = FormatCell::kChangeNumber;
  number->text = "1~1=6";
  FormatCell* code_label = project.rows.GetCell(1, 0);
  code_label->text = "Code:";
  code_label->leading = 1;
  FormatCell* code = project.rows.GetCell(1, 1);
  code->kind = FormatCell::kRandomMixed;
  code->letter_case = FormatCell::kUpperCase;
  code->text = "8~8=0";
  return project.SaveAs(folder + "/default.vqf");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_templates FOLDER\n");
    return 1;
  }
  const std::string folder = argv[1];
  if (!WriteSingle(folder) || !WriteMultiple(folder) || !WriteFormat(folder)) {
    std::fprintf(stderr, "make_templates: cannot write the templates into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
