#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/AppOptions.h"
#include "settings/PrinterSettings.h"
#include "settings/SectionFile.h"
#include "settings/SettingsGroups.h"

namespace vellumora::settings {

// <program folder>/Setting/Vellumora.set; with create_folder the Setting folder is made first
// (an existing one is fine). Empty when the program folder is unknown.
std::string SettingsFilePath(bool create_folder);

// Project kinds of the recent-project lists.
enum RecentKind : int { kRecentSingle = 0, kRecentMultiple = 1, kRecentFormat = 2 };
// The section of a kind's recent list; none for any other kind.
std::optional<std::string_view> RecentListSection(int kind);

// The program's remembered state. An object lives inside one function: construct, open, load
// or save, destroy (which closes the file). Nothing is shown to the user: a file that is not
// open makes every read report its key missing (callers keep their defaults) and every write
// answer false.
class SettingsFile {
 public:
  static constexpr const char* kCannotWrite = "the file could not be written";
  // How many flags one bit-packed key holds.
  static constexpr size_t kMaxBools = 13;

  SettingsFile() = default;
  virtual ~SettingsFile() = default;
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Opens the file, creating the folder and the file when missing, and appends every missing
  // section in the file's order. Called once, when the main window opens. A file that opened
  // counts as open even when a section could not be appended (LastError then says why).
  bool CreateOrOpen();
  // Why the last CreateOrOpen failed or could not complete the file; empty when it did.
  const std::string& LastError() const { return last_error_; }
  // Opens the file only when it exists. Every other user opens it this way.
  bool OpenExisting();
  bool IsOpen() const { return open_ && sections_.IsOpen(); }
  SectionFile& Sections() { return sections_; }

  // The rest of the key's line; missing: false and the string emptied.
  bool ReadString(std::string_view section, std::string_view key, std::string& value);
  // Flag i is bit i of the key's integer (up to 13 flags); a missing key leaves the flags as
  // the caller preset them.
  bool ReadBools(std::span<bool> flags, std::string_view section, std::string_view key);
  // Packs up to 13 flags into one integer written "%u".
  bool WriteBools(std::span<const bool> flags, std::string_view section, std::string_view key);

  // Appends up to max_items items of the section's list (below 1: all) after those already in
  // items. False when the section or its "<LIST>" line is missing.
  bool ReadList(std::string_view section, std::vector<std::string>& items, int max_items);
  // Replaces the section's list by the items. False when the section or its "<LIST>" line is
  // missing (nothing is written then) or the file could not be written.
  bool WriteList(std::string_view section, const std::vector<std::string>& items);

  // The kind's recent projects, newest first, at most max_count (the general options'
  // MaxRecentCount).
  void ReadRecentList(int kind, std::vector<std::string>& items, int max_count);
  // mode non-zero: puts the path at the head of the kind's list (an entry equal to it moves
  // there; paths differing in letter case are different files here) and keeps at most
  // max_count entries; mode 0: removes the first entry equal to it. A path holding CR or LF is
  // refused: it would become more than one entry.
  bool UpdateRecentList(int kind, int mode, std::string_view path, int max_count);

  // The groups of keys. A load answers the stored values, with each missing key's default; a
  // save writes every key of its group (a first write inserts the key before "<LIST>") and
  // answers whether all were written.
  void LoadGlobalGeneral(AppOptions& options, PrinterSettings& printer);
  bool SaveGlobalGeneral(const AppOptions& options, const PrinterSettings& printer);

  // The page to make active in a sheet of page_count pages.
  int32_t LoadMainLastPage(int32_t page_count);
  bool SaveMainLastPage(int32_t active_page);
  int32_t LoadPreviewLastPage(int32_t page_count);
  bool SavePreviewLastPage(int32_t active_page);

  UpdateState LoadUpdateState();
  bool SaveUpdateState(const UpdateState& state);

  std::string LoadBkgndLastDirectory();
  bool SaveBkgndLastDirectory(std::string_view folder);
  std::string LoadSingleLastDirectory();
  bool SaveSingleLastDirectory(std::string_view folder);
  std::string LoadSingleLastProject();
  bool SaveSingleLastProject(std::string_view path);
  std::string LoadMultipleLastDirectory();
  bool SaveMultipleLastDirectory(std::string_view folder);
  std::string LoadMultipleLastProject();
  bool SaveMultipleLastProject(std::string_view path);
  std::string LoadFormatLastDirectory();
  bool SaveFormatLastDirectory(std::string_view folder);
  std::string LoadFormatLastProject();
  bool SaveFormatLastProject(std::string_view path);

  ImportLabelOptions LoadImportLabelOptions();
  bool SaveImportLabelOptions(const ImportLabelOptions& options);
  PreviewOptions LoadPreviewOptions();
  bool SavePreviewOptions(const PreviewOptions& options);

  std::string LoadRecordOpenDirectory();
  bool SaveRecordOpenDirectory(std::string_view folder);
  std::string LoadRecordExportDirectory();
  bool SaveRecordExportDirectory(std::string_view folder);
  std::string LoadRecordImportDirectory();
  bool SaveRecordImportDirectory(std::string_view folder);

  std::string LoadImageLastDirectory();
  bool SaveImageLastDirectory(std::string_view folder);
  std::string LoadImageLibraryDirectory();
  bool SaveImageLibraryDirectory(std::string_view folder);
  std::string LoadGroupLastDirectory();
  bool SaveGroupLastDirectory(std::string_view folder);
  int32_t LoadUserPolygonShowPoints();
  bool SaveUserPolygonShowPoints(int32_t show_points);

  std::string LoadLastDocument();
  bool SaveLastDocument(std::string_view path);

  int32_t LoadPolygonLibTab();
  bool SavePolygonLibTab(int32_t tab);
  PolygonLibHouse LoadPolygonLibHouse();
  bool SavePolygonLibHouse(const PolygonLibHouse& house);
  PolygonLibUpDown LoadPolygonLibUpDown();
  bool SavePolygonLibUpDown(const PolygonLibUpDown& up_down);
  PolygonLibFun LoadPolygonLibFun();
  bool SavePolygonLibFun(const PolygonLibFun& fun);
  PolygonLibStandard LoadPolygonLibStandard();
  bool SavePolygonLibStandard(const PolygonLibStandard& standard);

  UnitExchangeOptions LoadUnitExchangeOptions();
  bool SaveUnitExchangeOptions(const UnitExchangeOptions& options);

  ResaveSource LoadResaveSource();
  bool SaveResaveSource(const ResaveSource& source);
  ResaveTarget LoadResaveTarget();
  bool SaveResaveTarget(const ResaveTarget& target);

 private:
  // Typed reads that answer the fallback when the key is missing, and typed writes.
  uint8_t ByteOr(std::string_view section, std::string_view key, uint8_t fallback);
  int32_t IntOr(std::string_view section, std::string_view key, int32_t fallback);
  uint32_t UIntOr(std::string_view section, std::string_view key, uint32_t fallback);
  double DoubleOr(std::string_view section, std::string_view key, double fallback);
  std::string Text(std::string_view section, std::string_view key);
  bool WriteInt(std::string_view section, std::string_view key, int32_t value);
  bool WriteUInt(std::string_view section, std::string_view key, uint32_t value);
  int32_t LoadLastPage(std::string_view key, int32_t page_count);

  SectionFile sections_;
  bool open_ = false;
  std::string last_error_;
};

}  // namespace vellumora::settings
