/*
 * Defines every section and key name the settings file uses as compile-time string views. It adds
 * one array listing all sections in file order and four-element arrays for keys stored once per
 * index or side. Each constant is an inline variable, so every translation unit that includes the
 * header shares one definition. Each view points at a string literal with static storage, so it
 * never dangles. SectionHeader and KeyPrefix turn these views into "{name}" headers and "[name]"
 * prefixes, which the scans compare byte for byte, so changing any spelling here means entries
 * already in a file are no longer found.
 */
#pragma once

#include <array>
#include <string_view>

namespace vellumora::settings {

// Section and key names exactly as they stand in the settings file (case-sensitive). The
// upper-case spelling is the file's own and is kept for the constants so that a name in the code
// is the name in the file.

// Sections, in the order in which a new file gets them.
inline constexpr std::string_view SECT_GLOBALGEN = "SECT_GLOBALGEN";
// Section names must stay unique: FindHeader returns the first header line that matches, so a
// later section with the same name would never be reached.
inline constexpr std::string_view SECT_MAIN = "SECT_MAIN";
inline constexpr std::string_view SECT_SINGLE = "SECT_SINGLE";
inline constexpr std::string_view SECT_MULTIPLE = "SECT_MULTIPLE";
inline constexpr std::string_view SECT_DLGIMPORTLABEL = "SECT_DLGIMPORTLABEL";
inline constexpr std::string_view SECT_SHEETPREVIEW = "SECT_SHEETPREVIEW";
inline constexpr std::string_view SECT_DLGMNGRECORD = "SECT_DLGMNGRECORD";
inline constexpr std::string_view SECT_FORMAT = "SECT_FORMAT";
inline constexpr std::string_view SECT_DLGEDITIMAGE = "SECT_DLGEDITIMAGE";
inline constexpr std::string_view SECT_MENU_SIMPLE = "SECT_MENU_SIMPLE";
inline constexpr std::string_view SECT_MENU_MULTIPLE = "SECT_MENU_MULTIPLE";
inline constexpr std::string_view SECT_MENU_FORMAT = "SECT_MENU_FORMAT";
inline constexpr std::string_view SECT_DOCUMENT = "SECT_DOCUMENT";
inline constexpr std::string_view SECT_DLGPOLYGONLIB = "SECT_DLGPOLYGONLIB";
inline constexpr std::string_view SECT_DLGUNITEXCHANGE = "SECT_DLGUNITEXCHANGE";
inline constexpr std::string_view SECT_DLGRESAVEIMAGE = "SECT_DLGRESAVEIMAGE";

// The size 16 is written out. An extra initializer fails to compile, but a missing one would
// silently leave a trailing empty view. A new section therefore needs both the count raised and
// its name placed at its position in the file order.
inline constexpr std::array<std::string_view, 16> kAllSections = {
    SECT_GLOBALGEN,      SECT_MAIN,          SECT_SINGLE,          SECT_MULTIPLE,
    SECT_DLGIMPORTLABEL, SECT_SHEETPREVIEW,  SECT_DLGMNGRECORD,    SECT_FORMAT,
    SECT_DLGEDITIMAGE,   SECT_MENU_SIMPLE,   SECT_MENU_MULTIPLE,   SECT_MENU_FORMAT,
    SECT_DOCUMENT,       SECT_DLGPOLYGONLIB, SECT_DLGUNITEXCHANGE, SECT_DLGRESAVEIMAGE,
};

// SECT_GLOBALGEN, in the order in which the general options are saved.
inline constexpr std::string_view KEY_ALWAYSONTOP = "KEY_ALWAYSONTOP";
// Keys are found by name, not by position: ScanKey takes the first line of the section that starts
// with the bracketed name, so the save order above does not change what a read returns.
inline constexpr std::string_view KEY_NSPRINTPROMPT = "KEY_NSPRINTPROMPT";
inline constexpr std::string_view KEY_SHOWPAGENEWS = "KEY_SHOWPAGENEWS";
inline constexpr std::string_view KEY_AUTOUPDATE = "KEY_AUTOUPDATE";
inline constexpr std::string_view KEY_PAPERCLR = "KEY_PAPERCLR";
inline constexpr std::string_view KEY_EDGECLR = "KEY_EDGECLR";
inline constexpr std::string_view KEY_EDGETHICK = "KEY_EDGETHICK";
inline constexpr std::string_view KEY_FALSEBORDERCLR = "KEY_FALSEBORDERCLR";
inline constexpr std::string_view KEY_FALSEBORDERTHICK = "KEY_FALSEBORDERTHICK";
inline constexpr std::string_view KEY_CUSTPAPERW = "KEY_CUSTPAPERW";
inline constexpr std::string_view KEY_CUSTPAPERH = "KEY_CUSTPAPERH";
inline constexpr std::string_view KEY_PAPERSEL = "KEY_PAPERSEL";
inline constexpr std::string_view KEY_USECUSTPAPER = "KEY_USECUSTPAPER";
inline constexpr std::string_view KEY_PRINTERNAME = "KEY_PRINTERNAME";
// KEY_EDGET is the start of KEY_EDGETHICK, yet the two never collide. KeyPrefix adds the closing
// bracket, and "[KEY_EDGET]" is not a prefix of "[KEY_EDGETHICK]", so ScanKey tells their lines
// apart.
inline constexpr std::string_view KEY_EDGEL = "KEY_EDGEL";
inline constexpr std::string_view KEY_EDGET = "KEY_EDGET";
inline constexpr std::string_view KEY_EDGER = "KEY_EDGER";
inline constexpr std::string_view KEY_EDGEB = "KEY_EDGEB";
inline constexpr std::string_view KEY_RATEX = "KEY_RATEX";
inline constexpr std::string_view KEY_RATEY = "KEY_RATEY";
inline constexpr std::string_view KEY_MAXRECENTCOUNT = "KEY_MAXRECENTCOUNT";

// SECT_MAIN
inline constexpr std::string_view KEY_STMAINLASTPG = "KEY_STMAINLASTPG";
// A key is looked up only between its section's header and that section's "<LIST>" line or the
// next header, so a key name here needs to be unique only within SECT_MAIN.
inline constexpr std::string_view KEY_UPDATEDAYS = "KEY_UPDATEDAYS";
inline constexpr std::string_view KEY_UPDATEBOOLS = "KEY_UPDATEBOOLS";
inline constexpr std::string_view KEY_STPREVLASTPG = "KEY_STPREVLASTPG";
inline constexpr std::string_view KEY_DLGBKGNDLASTDIR = "KEY_DLGBKGNDLASTDIR";

// SECT_SINGLE, SECT_MULTIPLE, SECT_FORMAT (KEY_LASTDIRECTORY also in SECT_DLGEDITIMAGE)
inline constexpr std::string_view KEY_LASTDIRECTORY = "KEY_LASTDIRECTORY";
// This name stands in three sections without clashing, because each ScanKey starts at the body of
// the section whose header FindHeader found and stops at the next header.
inline constexpr std::string_view KEY_LASTPROJECT = "KEY_LASTPROJECT";

// SECT_DLGIMPORTLABEL
inline constexpr std::string_view KEY_SHEET = "KEY_SHEET";
inline constexpr std::string_view KEY_UNIT = "KEY_UNIT";

// SECT_SHEETPREVIEW
inline constexpr std::string_view KEY_DRAW = "KEY_DRAW";
// KEY_FALSEBORDER is also the start of KEY_FALSEBORDERCLR and KEY_FALSEBORDERTHICK. Those stand in
// SECT_GLOBALGEN, and the prefix's closing bracket would keep them apart even within one section.
inline constexpr std::string_view KEY_FALSEBORDER = "KEY_FALSEBORDER";

// SECT_DLGMNGRECORD
inline constexpr std::string_view KEY_LASTOPENDIR = "KEY_LASTOPENDIR";
inline constexpr std::string_view KEY_LASTEXPORTDIR = "KEY_LASTEXPORTDIR";
inline constexpr std::string_view KEY_LASTIMPORTDIR = "KEY_LASTIMPORTDIR";

// SECT_DLGEDITIMAGE
inline constexpr std::string_view KEY_IMGLIBLASTDIR = "KEY_IMGLIBLASTDIR";
inline constexpr std::string_view KEY_USERPOLYGONSHOWPT = "KEY_USERPOLYGONSHOWPT";
inline constexpr std::string_view KEY_GROUPLASTDIRECTORY = "KEY_GROUPLASTDIRECTORY";

// SECT_DOCUMENT
inline constexpr std::string_view KEY_LASTFILE = "KEY_LASTFILE";

// SECT_DLGPOLYGONLIB
inline constexpr std::string_view KEY_TAB = "KEY_TAB";
inline constexpr std::string_view KEY_HOUSEBITS = "KEY_HOUSEBITS";
inline constexpr std::string_view KEY_HOUSEAT = "KEY_HOUSEAT";
// Element i names the key for index i. The four names differ only in their last digit, so indexing
// the array from 0 to 3 visits them in that order.
inline constexpr std::array<std::string_view, 4> KEY_UPDNTOP = {"KEY_UPDNTOP0", "KEY_UPDNTOP1",
                                                                "KEY_UPDNTOP2", "KEY_UPDNTOP3"};
inline constexpr std::array<std::string_view, 4> KEY_UPDNBTM = {"KEY_UPDNBTM0", "KEY_UPDNBTM1",
                                                                "KEY_UPDNBTM2", "KEY_UPDNBTM3"};
inline constexpr std::string_view KEY_FUNAT = "KEY_FUNAT";
inline constexpr std::string_view KEY_FUNCOUNT = "KEY_FUNCOUNT";
inline constexpr std::string_view KEY_FUNROTATE = "KEY_FUNROTATE";
inline constexpr std::string_view KEY_FUNDEEPTH = "KEY_FUNDEEPTH";
inline constexpr std::string_view KEY_STANDARDAT = "KEY_STANDARDAT";
// Per side, in the order left, top, right, bottom.
inline constexpr std::array<std::string_view, 4> KEY_STANDARDCOUNT = {
    "KEY_STANDARDCOUNTL", "KEY_STANDARDCOUNTT", "KEY_STANDARDCOUNTR", "KEY_STANDARDCOUNTB"};
// Same side order and suffix letters L, T, R, B as KEY_STANDARDCOUNT, so one index selects the
// same side in each of these four arrays.
inline constexpr std::array<std::string_view, 4> KEY_STANDARDDEPTH = {
    "KEY_STANDARDDEPTHL", "KEY_STANDARDDEPTHT", "KEY_STANDARDDEPTHR", "KEY_STANDARDDEPTHB"};
inline constexpr std::array<std::string_view, 4> KEY_STANDARDSEP = {
    "KEY_STANDARDSEPL", "KEY_STANDARDSEPT", "KEY_STANDARDSEPR", "KEY_STANDARDSEPB"};
inline constexpr std::array<std::string_view, 4> KEY_STANDARDDEGREE = {
    "KEY_STANDARDDEGREEL", "KEY_STANDARDDEGREET", "KEY_STANDARDDEGREER", "KEY_STANDARDDEGREEB"};
inline constexpr std::string_view KEY_STANDARD_BOOLS = "KEY_STANDARD_BOOLS";

// SECT_DLGUNITEXCHANGE
inline constexpr std::string_view KEY_ATTO = "KEY_ATTO";
inline constexpr std::string_view KEY_ATFROM = "KEY_ATFROM";
// ScanKey ends a value at its line's end, so any part of a stored text after a CR LF pair would be
// read back as a separate line.
inline constexpr std::string_view KEY_TXTFROM = "KEY_TXTFROM";

// SECT_DLGRESAVEIMAGE
inline constexpr std::string_view KEY_SOURCEDIR = "KEY_SOURCEDIR";
inline constexpr std::string_view KEY_SOURCEMINW = "KEY_SOURCEMINW";
inline constexpr std::string_view KEY_SOURCEMINH = "KEY_SOURCEMINH";
inline constexpr std::string_view KEY_SOURCEMAXW = "KEY_SOURCEMAXW";
inline constexpr std::string_view KEY_SOURCEMAXH = "KEY_SOURCEMAXH";
inline constexpr std::string_view KEY_SOURCEBOOLS = "KEY_SOURCEBOOLS";
// A folder value runs from just after "[KEY_TARGETDIR]" to the line end, so spaces inside the path
// are kept as part of the value.
inline constexpr std::string_view KEY_TARGETDIR = "KEY_TARGETDIR";
inline constexpr std::string_view KEY_TARGETINDEX = "KEY_TARGETINDEX";
inline constexpr std::string_view KEY_ATSAVE = "KEY_ATSAVE";
inline constexpr std::string_view KEY_ATSAVETYPE = "KEY_ATSAVETYPE";
inline constexpr std::string_view KEY_TARGETBOOLS = "KEY_TARGETBOOLS";

}  // namespace vellumora::settings
