#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Align.h"
#include "model/Bkgnd.h"
#include "model/Border.h"
#include "model/CommonProps.h"
#include "model/Font.h"
#include "model/Image.h"
#include "model/Place.h"
#include "model/TraceM.h"

namespace vellumora::model {

// The one-line (Align: three-line) texts the project pages show beside each record's button,
// and the name lists the editors fill their combo boxes from. Numbers are formatted in the C
// locale whatever the user's; colours as "%06X" show the raw COLORREF (blue, green, red).

std::string Describe(const Place& place);
std::string Describe(const Border& border);
std::string Describe(const Font& font);
std::string Describe(const Align& align);
std::string Describe(const Image& image);
std::string Describe(const Bkgnd& bkgnd);
std::string Describe(const TraceM& trace);

// The caption and summary of the common item selected on the page; a selected mark shows the
// caller's text for it.
void DescribeSelected(const CommonProps& common, std::string_view mark_text, std::string* caption,
                      std::string* summary);

// The name of a hatch type; false (no name) for an unknown one.
bool GetHatchName(int32_t hatch_type, std::string* name);

// Each clears the list, then adds the names in mode order.
void ListHorizontalNames(std::vector<std::string>& names);
void ListVerticalNames(std::vector<std::string>& names);
void ListFitNames(std::vector<std::string>& names);

// An image's file name as the summary shows it: whole up to 20 bytes; else its last 20 bytes,
// from their first folder separator on with "..." before it when they hold one.
std::string ShortImageName(std::string_view name);

}  // namespace vellumora::model
