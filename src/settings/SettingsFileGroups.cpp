// The groups of keys: which keys each dialog or page keeps, in which format, with which
// default, and the clamps applied after loading.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "settings/SettingsFile.h"
#include "settings/SettingsNames.h"
#include "settings/ValueText.h"

namespace vellumora::settings {
namespace {

// A group is saved key by key: a key that could not be written (a value holding a line break,
// a full disk) must not keep the keys after it from being written. The braced list evaluates
// the writes in order, so a fresh file gets its keys in the group's order.
bool AllWritten(std::initializer_list<bool> written) {
  // Each write in the braced list has already run by the time this check sees its result. An empty
  // list answers true.
  return std::all_of(written.begin(), written.end(), [](bool ok) { return ok; });
}

// The value held to [low, high]; one that is no number at all gives the fallback.
double SaneMillimetres(double value, double low, double high, double fallback) {
  // Checking finiteness first matters because std::clamp hands NaN back unchanged. A stored 5000
  // with a high limit of kMaxPaperMm becomes kMaxPaperMm, while NaN or an infinity becomes the
  // fallback.
  if (!std::isfinite(value)) return fallback;
  return std::clamp(value, low, high);
}

}  // namespace

// ReadByte leaves value untouched when the key is missing, so presetting it to the fallback makes
// the fallback the answer. Its bool result is therefore not needed. The same pattern serves IntOr,
// UIntOr and DoubleOr below.
uint8_t SettingsFile::ByteOr(std::string_view section, std::string_view key, uint8_t fallback) {
  uint8_t value = fallback;
  sections_.ReadByte(section, key, value);
  return value;
}

int32_t SettingsFile::IntOr(std::string_view section, std::string_view key, int32_t fallback) {
  int32_t value = fallback;
  sections_.ReadInt(section, key, value);
  return value;
}

uint32_t SettingsFile::UIntOr(std::string_view section, std::string_view key, uint32_t fallback) {
  uint32_t value = fallback;
  sections_.ReadUInt(section, key, value);
  return value;
}

double SettingsFile::DoubleOr(std::string_view section, std::string_view key, double fallback) {
  double value = fallback;
  sections_.ReadDouble(section, key, value);
  return value;
}

// ReadString empties value when the key is missing, so a missing text key loads as the empty
// string and not as any default.
std::string SettingsFile::Text(std::string_view section, std::string_view key) {
  std::string value;
  ReadString(section, key, value);
  return value;
}

// WriteKey is called with create on, so the first save of a key inserts it before the section's
// "<LIST>" line.
bool SettingsFile::WriteInt(std::string_view section, std::string_view key, int32_t value) {
  return sections_.WriteKey(section, key, FormatInt(value));
}

bool SettingsFile::WriteUInt(std::string_view section, std::string_view key, uint32_t value) {
  return sections_.WriteKey(section, key, FormatUInt(value));
}

void SettingsFile::LoadGlobalGeneral(AppOptions& options, PrinterSettings& printer) {
  // One default-constructed PrinterSettings supplies both the fallbacks for missing keys and the
  // replacements for values the checks below reject.
  const PrinterSettings defaults;
  constexpr std::string_view s = SECT_GLOBALGEN;
  // Byte keys keep the low 8 bits of the stored number, so a stored 257 loads as 1.
  options.AlwaysOnTop = ByteOr(s, KEY_ALWAYSONTOP, 0);
  options.NoPrintPrompt = ByteOr(s, KEY_NSPRINTPROMPT, 0);
  options.ShowNewsPage = ByteOr(s, KEY_SHOWPAGENEWS, 1);
  options.AutoSaveRecord = ByteOr(s, KEY_AUTOUPDATE, 0);
  options.PaperColor = UIntOr(s, KEY_PAPERCLR, 0xFFFFFF);
  options.EdgeColor = UIntOr(s, KEY_EDGECLR, 0xFF0000);
  options.EdgeThickness = IntOr(s, KEY_EDGETHICK, 2);
  options.FalseBorderColor = UIntOr(s, KEY_FALSEBORDERCLR, 0);
  options.FalseBorderThickness = IntOr(s, KEY_FALSEBORDERTHICK, 1);
  printer.custom_paper_width = DoubleOr(s, KEY_CUSTPAPERW, defaults.custom_paper_width);
  printer.custom_paper_height = DoubleOr(s, KEY_CUSTPAPERH, defaults.custom_paper_height);
  printer.paper_selection = IntOr(s, KEY_PAPERSEL, defaults.paper_selection);
  printer.use_custom_paper = ByteOr(s, KEY_USECUSTPAPER, defaults.use_custom_paper);
  // A missing printer name loads as empty text, not as the default object's name.
  printer.printer_name = Text(s, KEY_PRINTERNAME);
  printer.edge_left = DoubleOr(s, KEY_EDGEL, defaults.edge_left);
  printer.edge_top = DoubleOr(s, KEY_EDGET, defaults.edge_top);
  printer.edge_right = DoubleOr(s, KEY_EDGER, defaults.edge_right);
  printer.edge_bottom = DoubleOr(s, KEY_EDGEB, defaults.edge_bottom);
  printer.rate_x = DoubleOr(s, KEY_RATEX, defaults.rate_x);
  printer.rate_y = DoubleOr(s, KEY_RATEY, defaults.rate_y);
  // An edited or damaged file must not hand the drawing arithmetic sizes it cannot hold.
  printer.custom_paper_width = SaneMillimetres(printer.custom_paper_width, kMinPaperMm, kMaxPaperMm,
                                               defaults.custom_paper_width);
  printer.custom_paper_height = SaneMillimetres(printer.custom_paper_height, kMinPaperMm,
                                                kMaxPaperMm, defaults.custom_paper_height);
  // The edge margins may be negative, so they are held to the range from -kMaxEdgeMm to
  // kMaxEdgeMm.
  printer.edge_left =
      SaneMillimetres(printer.edge_left, -kMaxEdgeMm, kMaxEdgeMm, defaults.edge_left);
  printer.edge_top = SaneMillimetres(printer.edge_top, -kMaxEdgeMm, kMaxEdgeMm, defaults.edge_top);
  printer.edge_right =
      SaneMillimetres(printer.edge_right, -kMaxEdgeMm, kMaxEdgeMm, defaults.edge_right);
  printer.edge_bottom =
      SaneMillimetres(printer.edge_bottom, -kMaxEdgeMm, kMaxEdgeMm, defaults.edge_bottom);
  // The ratios are not clamped; a ratio that RatioUsable rejects is replaced whole by the default.
  if (!RatioUsable(printer.rate_x)) printer.rate_x = defaults.rate_x;
  if (!RatioUsable(printer.rate_y)) printer.rate_y = defaults.rate_y;
  // The byte read, with 5 when missing, is then held to the range from kMinRecentCount to
  // kMaxRecentCount, so even a hand-edited 0 or 255 ends inside it.
  options.MaxRecentCount =
      std::clamp(ByteOr(s, KEY_MAXRECENTCOUNT, 5), kMinRecentCount, kMaxRecentCount);
}

bool SettingsFile::SaveGlobalGeneral(const AppOptions& options, const PrinterSettings& printer) {
  constexpr std::string_view s = SECT_GLOBALGEN;
  // All 21 keys are written even when one fails, and any failure makes the result false. Values
  // are written as given: the clamps apply only when loading.
  return AllWritten({sections_.WriteByte(s, KEY_ALWAYSONTOP, options.AlwaysOnTop),
                     sections_.WriteByte(s, KEY_NSPRINTPROMPT, options.NoPrintPrompt),
                     sections_.WriteByte(s, KEY_SHOWPAGENEWS, options.ShowNewsPage),
                     sections_.WriteByte(s, KEY_AUTOUPDATE, options.AutoSaveRecord),
                     WriteUInt(s, KEY_PAPERCLR, options.PaperColor),
                     WriteUInt(s, KEY_EDGECLR, options.EdgeColor),
                     WriteInt(s, KEY_EDGETHICK, options.EdgeThickness),
                     WriteUInt(s, KEY_FALSEBORDERCLR, options.FalseBorderColor),
                     WriteInt(s, KEY_FALSEBORDERTHICK, options.FalseBorderThickness),
                     sections_.WriteDouble(s, KEY_CUSTPAPERW, printer.custom_paper_width),
                     sections_.WriteDouble(s, KEY_CUSTPAPERH, printer.custom_paper_height),
                     WriteInt(s, KEY_PAPERSEL, printer.paper_selection),
                     sections_.WriteByte(s, KEY_USECUSTPAPER, printer.use_custom_paper),
                     sections_.WriteKey(s, KEY_PRINTERNAME, printer.printer_name),
                     sections_.WriteDouble(s, KEY_EDGEL, printer.edge_left),
                     sections_.WriteDouble(s, KEY_EDGET, printer.edge_top),
                     sections_.WriteDouble(s, KEY_EDGER, printer.edge_right),
                     sections_.WriteDouble(s, KEY_EDGEB, printer.edge_bottom),
                     sections_.WriteDouble(s, KEY_RATEX, printer.rate_x),
                     sections_.WriteDouble(s, KEY_RATEY, printer.rate_y),
                     sections_.WriteByte(s, KEY_MAXRECENTCOUNT, options.MaxRecentCount)});
}

// Both page keys live in SECT_MAIN and default to 0. A stored 7 with page_count 5 gives 4. With
// page_count 0, page becomes -1 and std::max brings it back to 0.
int32_t SettingsFile::LoadLastPage(std::string_view key, int32_t page_count) {
  int32_t page = IntOr(SECT_MAIN, key, 0);
  if (page >= page_count) page = page_count - 1;
  return std::max(page, 0);
}

int32_t SettingsFile::LoadMainLastPage(int32_t page_count) {
  return LoadLastPage(KEY_STMAINLASTPG, page_count);
}
bool SettingsFile::SaveMainLastPage(int32_t active_page) {
  return WriteInt(SECT_MAIN, KEY_STMAINLASTPG, active_page);
}
int32_t SettingsFile::LoadPreviewLastPage(int32_t page_count) {
  return LoadLastPage(KEY_STPREVLASTPG, page_count);
}
bool SettingsFile::SavePreviewLastPage(int32_t active_page) {
  return WriteInt(SECT_MAIN, KEY_STPREVLASTPG, active_page);
}

UpdateState SettingsFile::LoadUpdateState() {
  // The default-constructed state supplies each missing key's value.
  UpdateState state;
  state.days = UIntOr(SECT_MAIN, KEY_UPDATEDAYS, state.days);
  // The array is preset with the current defaults, so a missing flags key leaves them as they are.
  // Only these two elements take bits 0 and 1.
  std::array<bool, 2> flags = {state.first_check_pending, state.auto_check};
  ReadBools(flags, SECT_MAIN, KEY_UPDATEBOOLS);
  state.first_check_pending = flags[0];
  state.auto_check = flags[1];
  return state;
}

bool SettingsFile::SaveUpdateState(const UpdateState& state) {
  std::array<bool, 2> flags = {state.first_check_pending, state.auto_check};
  // The day count and the packed flags are separate keys, and both are attempted.
  return AllWritten({WriteUInt(SECT_MAIN, KEY_UPDATEDAYS, state.days),
                     WriteBools(flags, SECT_MAIN, KEY_UPDATEBOOLS)});
}

// The single-text groups.
std::string SettingsFile::LoadBkgndLastDirectory() { return Text(SECT_MAIN, KEY_DLGBKGNDLASTDIR); }
// Each text load below gives empty text for a missing key, and each save goes through WriteKey.
// WriteKey refuses a value holding CR or LF and inserts a new key before "<LIST>".
bool SettingsFile::SaveBkgndLastDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_MAIN, KEY_DLGBKGNDLASTDIR, folder);
}
std::string SettingsFile::LoadSingleLastDirectory() { return Text(SECT_SINGLE, KEY_LASTDIRECTORY); }
bool SettingsFile::SaveSingleLastDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_SINGLE, KEY_LASTDIRECTORY, folder);
}
std::string SettingsFile::LoadSingleLastProject() { return Text(SECT_SINGLE, KEY_LASTPROJECT); }
bool SettingsFile::SaveSingleLastProject(std::string_view path) {
  return sections_.WriteKey(SECT_SINGLE, KEY_LASTPROJECT, path);
}
std::string SettingsFile::LoadMultipleLastDirectory() {
  return Text(SECT_MULTIPLE, KEY_LASTDIRECTORY);
}
bool SettingsFile::SaveMultipleLastDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_MULTIPLE, KEY_LASTDIRECTORY, folder);
}
std::string SettingsFile::LoadMultipleLastProject() { return Text(SECT_MULTIPLE, KEY_LASTPROJECT); }
bool SettingsFile::SaveMultipleLastProject(std::string_view path) {
  return sections_.WriteKey(SECT_MULTIPLE, KEY_LASTPROJECT, path);
}
std::string SettingsFile::LoadFormatLastDirectory() { return Text(SECT_FORMAT, KEY_LASTDIRECTORY); }
bool SettingsFile::SaveFormatLastDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_FORMAT, KEY_LASTDIRECTORY, folder);
}
std::string SettingsFile::LoadFormatLastProject() { return Text(SECT_FORMAT, KEY_LASTPROJECT); }
bool SettingsFile::SaveFormatLastProject(std::string_view path) {
  return sections_.WriteKey(SECT_FORMAT, KEY_LASTPROJECT, path);
}
std::string SettingsFile::LoadRecordOpenDirectory() {
  return Text(SECT_DLGMNGRECORD, KEY_LASTOPENDIR);
}
bool SettingsFile::SaveRecordOpenDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_DLGMNGRECORD, KEY_LASTOPENDIR, folder);
}
std::string SettingsFile::LoadRecordExportDirectory() {
  return Text(SECT_DLGMNGRECORD, KEY_LASTEXPORTDIR);
}
bool SettingsFile::SaveRecordExportDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_DLGMNGRECORD, KEY_LASTEXPORTDIR, folder);
}
std::string SettingsFile::LoadRecordImportDirectory() {
  return Text(SECT_DLGMNGRECORD, KEY_LASTIMPORTDIR);
}
bool SettingsFile::SaveRecordImportDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_DLGMNGRECORD, KEY_LASTIMPORTDIR, folder);
}
std::string SettingsFile::LoadImageLastDirectory() {
  return Text(SECT_DLGEDITIMAGE, KEY_LASTDIRECTORY);
}
bool SettingsFile::SaveImageLastDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_DLGEDITIMAGE, KEY_LASTDIRECTORY, folder);
}
std::string SettingsFile::LoadImageLibraryDirectory() {
  return Text(SECT_DLGEDITIMAGE, KEY_IMGLIBLASTDIR);
}
bool SettingsFile::SaveImageLibraryDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_DLGEDITIMAGE, KEY_IMGLIBLASTDIR, folder);
}
std::string SettingsFile::LoadGroupLastDirectory() {
  return Text(SECT_DLGEDITIMAGE, KEY_GROUPLASTDIRECTORY);
}
bool SettingsFile::SaveGroupLastDirectory(std::string_view folder) {
  return sections_.WriteKey(SECT_DLGEDITIMAGE, KEY_GROUPLASTDIRECTORY, folder);
}
std::string SettingsFile::LoadLastDocument() { return Text(SECT_DOCUMENT, KEY_LASTFILE); }
bool SettingsFile::SaveLastDocument(std::string_view path) {
  return sections_.WriteKey(SECT_DOCUMENT, KEY_LASTFILE, path);
}

// The single-number groups.
int32_t SettingsFile::LoadUserPolygonShowPoints() {
  // A missing key loads as 1.
  return IntOr(SECT_DLGEDITIMAGE, KEY_USERPOLYGONSHOWPT, 1);
}
bool SettingsFile::SaveUserPolygonShowPoints(int32_t show_points) {
  return WriteInt(SECT_DLGEDITIMAGE, KEY_USERPOLYGONSHOWPT, show_points);
}
int32_t SettingsFile::LoadPolygonLibTab() { return IntOr(SECT_DLGPOLYGONLIB, KEY_TAB, 0); }
bool SettingsFile::SavePolygonLibTab(int32_t tab) {
  return WriteInt(SECT_DLGPOLYGONLIB, KEY_TAB, tab);
}

ImportLabelOptions SettingsFile::LoadImportLabelOptions() {
  ImportLabelOptions options;
  options.sheet = IntOr(SECT_DLGIMPORTLABEL, KEY_SHEET, options.sheet);
  options.unit = IntOr(SECT_DLGIMPORTLABEL, KEY_UNIT, options.unit);
  return options;
}

bool SettingsFile::SaveImportLabelOptions(const ImportLabelOptions& options) {
  return AllWritten({WriteInt(SECT_DLGIMPORTLABEL, KEY_SHEET, options.sheet),
                     WriteInt(SECT_DLGIMPORTLABEL, KEY_UNIT, options.unit)});
}

PreviewOptions SettingsFile::LoadPreviewOptions() {
  PreviewOptions options;
  // The drawing mode is held to the range 0 to 2, so a stored 5 loads as 2 and -1 loads as 0.
  options.draw = std::clamp(IntOr(SECT_SHEETPREVIEW, KEY_DRAW, options.draw), 0, 2);
  options.false_border = IntOr(SECT_SHEETPREVIEW, KEY_FALSEBORDER, options.false_border);
  return options;
}

bool SettingsFile::SavePreviewOptions(const PreviewOptions& options) {
  return AllWritten({WriteInt(SECT_SHEETPREVIEW, KEY_DRAW, options.draw),
                     WriteInt(SECT_SHEETPREVIEW, KEY_FALSEBORDER, options.false_border)});
}

PolygonLibHouse SettingsFile::LoadPolygonLibHouse() {
  PolygonLibHouse house;
  // A missing flags key leaves house.flags at their defaults. Only as many flags as the array
  // holds, up to kMaxBools, are read.
  ReadBools(house.flags, SECT_DLGPOLYGONLIB, KEY_HOUSEBITS);
  house.selected = IntOr(SECT_DLGPOLYGONLIB, KEY_HOUSEAT, house.selected);
  return house;
}

bool SettingsFile::SavePolygonLibHouse(const PolygonLibHouse& house) {
  return AllWritten({WriteBools(house.flags, SECT_DLGPOLYGONLIB, KEY_HOUSEBITS),
                     WriteInt(SECT_DLGPOLYGONLIB, KEY_HOUSEAT, house.selected)});
}

PolygonLibUpDown SettingsFile::LoadPolygonLibUpDown() {
  PolygonLibUpDown up_down;
  // Four top keys and then four bottom keys, each element using the key at the same index.
  for (size_t i = 0; i < 4; ++i) {
    up_down.top[i] = IntOr(SECT_DLGPOLYGONLIB, KEY_UPDNTOP[i], up_down.top[i]);
  }
  for (size_t i = 0; i < 4; ++i) {
    up_down.bottom[i] = IntOr(SECT_DLGPOLYGONLIB, KEY_UPDNBTM[i], up_down.bottom[i]);
  }
  return up_down;
}

bool SettingsFile::SavePolygonLibUpDown(const PolygonLibUpDown& up_down) {
  bool written = true;
  for (size_t i = 0; i < 4; ++i) {
    // The write comes before "&& written" so an earlier failure cannot short-circuit the writes
    // that follow.
    written = WriteInt(SECT_DLGPOLYGONLIB, KEY_UPDNTOP[i], up_down.top[i]) && written;
  }
  for (size_t i = 0; i < 4; ++i) {
    written = WriteInt(SECT_DLGPOLYGONLIB, KEY_UPDNBTM[i], up_down.bottom[i]) && written;
  }
  return written;
}

PolygonLibFun SettingsFile::LoadPolygonLibFun() {
  PolygonLibFun fun;
  fun.selected = IntOr(SECT_DLGPOLYGONLIB, KEY_FUNAT, fun.selected);
  fun.count = IntOr(SECT_DLGPOLYGONLIB, KEY_FUNCOUNT, fun.count);
  // The rotation is stored as a double and the other three values as integers.
  fun.rotation = DoubleOr(SECT_DLGPOLYGONLIB, KEY_FUNROTATE, fun.rotation);
  fun.depth = IntOr(SECT_DLGPOLYGONLIB, KEY_FUNDEEPTH, fun.depth);
  return fun;
}

bool SettingsFile::SavePolygonLibFun(const PolygonLibFun& fun) {
  return AllWritten({WriteInt(SECT_DLGPOLYGONLIB, KEY_FUNAT, fun.selected),
                     WriteInt(SECT_DLGPOLYGONLIB, KEY_FUNCOUNT, fun.count),
                     sections_.WriteDouble(SECT_DLGPOLYGONLIB, KEY_FUNROTATE, fun.rotation),
                     WriteInt(SECT_DLGPOLYGONLIB, KEY_FUNDEEPTH, fun.depth)});
}

namespace {

// The standard shapes keep four ints per side kind, each under its own four keys.
struct SideKeys {
  // A pointer to the four key names and a pointer to the member naming which four-int array of
  // PolygonLibStandard they fill.
  const std::array<std::string_view, 4>* keys;
  std::array<int32_t, 4> PolygonLibStandard::*values;
};
// Load and save both walk this one table, so each key always pairs with the same array element in
// the same order.
constexpr std::array<SideKeys, 4> kStandardSides = {{
    {&KEY_STANDARDCOUNT, &PolygonLibStandard::count},
    {&KEY_STANDARDDEPTH, &PolygonLibStandard::depth},
    {&KEY_STANDARDSEP, &PolygonLibStandard::separation},
    {&KEY_STANDARDDEGREE, &PolygonLibStandard::degree},
}};

}  // namespace

PolygonLibStandard SettingsFile::LoadPolygonLibStandard() {
  PolygonLibStandard standard;
  standard.selected = IntOr(SECT_DLGPOLYGONLIB, KEY_STANDARDAT, standard.selected);
  for (const SideKeys& side : kStandardSides) {
    // Member pointer selects this object's array; its current values are the defaults used as
    // fallbacks.
    std::array<int32_t, 4>& values = standard.*side.values;
    for (size_t i = 0; i < 4; ++i) {
      values[i] = IntOr(SECT_DLGPOLYGONLIB, (*side.keys)[i], values[i]);
    }
  }
  // The packed use flags come last and keep their defaults when the key is missing.
  ReadBools(standard.use, SECT_DLGPOLYGONLIB, KEY_STANDARD_BOOLS);
  return standard;
}

bool SettingsFile::SavePolygonLibStandard(const PolygonLibStandard& standard) {
  // The writes go count, depth, separation and degree, four keys each, after the selected shape. A
  // first save adds them to the file in that order.
  bool written = WriteInt(SECT_DLGPOLYGONLIB, KEY_STANDARDAT, standard.selected);
  for (const SideKeys& side : kStandardSides) {
    const std::array<int32_t, 4>& values = standard.*side.values;
    for (size_t i = 0; i < 4; ++i) {
      written = WriteInt(SECT_DLGPOLYGONLIB, (*side.keys)[i], values[i]) && written;
    }
  }
  // WriteBools sits first in the expression, so it is attempted even when an earlier write failed.
  return WriteBools(standard.use, SECT_DLGPOLYGONLIB, KEY_STANDARD_BOOLS) && written;
}

UnitExchangeOptions SettingsFile::LoadUnitExchangeOptions() {
  UnitExchangeOptions options;
  options.target_unit = IntOr(SECT_DLGUNITEXCHANGE, KEY_ATTO, options.target_unit);
  options.source_unit = IntOr(SECT_DLGUNITEXCHANGE, KEY_ATFROM, options.source_unit);
  // A missing source text loads as empty text.
  options.source_text = Text(SECT_DLGUNITEXCHANGE, KEY_TXTFROM);
  return options;
}

bool SettingsFile::SaveUnitExchangeOptions(const UnitExchangeOptions& options) {
  return AllWritten({WriteInt(SECT_DLGUNITEXCHANGE, KEY_ATTO, options.target_unit),
                     WriteInt(SECT_DLGUNITEXCHANGE, KEY_ATFROM, options.source_unit),
                     sections_.WriteKey(SECT_DLGUNITEXCHANGE, KEY_TXTFROM, options.source_text)});
}

ResaveSource SettingsFile::LoadResaveSource() {
  constexpr std::string_view s = SECT_DLGRESAVEIMAGE;
  ResaveSource source;
  // A missing folder loads as empty text. The four size limits keep their defaults when missing
  // and are not clamped.
  source.folder = Text(s, KEY_SOURCEDIR);
  source.min_width = IntOr(s, KEY_SOURCEMINW, source.min_width);
  source.min_height = IntOr(s, KEY_SOURCEMINH, source.min_height);
  source.max_width = IntOr(s, KEY_SOURCEMAXW, source.max_width);
  source.max_height = IntOr(s, KEY_SOURCEMAXH, source.max_height);
  ReadBools(source.flags, s, KEY_SOURCEBOOLS);
  return source;
}

bool SettingsFile::SaveResaveSource(const ResaveSource& source) {
  constexpr std::string_view s = SECT_DLGRESAVEIMAGE;
  return AllWritten({sections_.WriteKey(s, KEY_SOURCEDIR, source.folder),
                     WriteInt(s, KEY_SOURCEMINW, source.min_width),
                     WriteInt(s, KEY_SOURCEMINH, source.min_height),
                     WriteInt(s, KEY_SOURCEMAXW, source.max_width),
                     WriteInt(s, KEY_SOURCEMAXH, source.max_height),
                     WriteBools(source.flags, s, KEY_SOURCEBOOLS)});
}

ResaveTarget SettingsFile::LoadResaveTarget() {
  constexpr std::string_view s = SECT_DLGRESAVEIMAGE;
  ResaveTarget target;
  target.folder = Text(s, KEY_TARGETDIR);
  target.start_index = IntOr(s, KEY_TARGETINDEX, target.start_index);
  // A stored or default start index of 0 or below becomes 1, so a stored -3 loads as 1.
  if (target.start_index <= 0) target.start_index = 1;
  target.saving_choice = IntOr(s, KEY_ATSAVE, target.saving_choice);
  target.target_type = IntOr(s, KEY_ATSAVETYPE, target.target_type);
  ReadBools(target.flags, s, KEY_TARGETBOOLS);
  return target;
}

bool SettingsFile::SaveResaveTarget(const ResaveTarget& target) {
  constexpr std::string_view s = SECT_DLGRESAVEIMAGE;
  // The start index is written as given; the lower bound of 1 is applied only on load.
  return AllWritten({sections_.WriteKey(s, KEY_TARGETDIR, target.folder),
                     WriteInt(s, KEY_TARGETINDEX, target.start_index),
                     WriteInt(s, KEY_ATSAVE, target.saving_choice),
                     WriteInt(s, KEY_ATSAVETYPE, target.target_type),
                     WriteBools(target.flags, s, KEY_TARGETBOOLS)});
}

}  // namespace vellumora::settings
