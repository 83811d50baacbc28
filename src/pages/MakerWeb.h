#pragma once

namespace vellumora::pages {

// The maker's web server: the news page and the home page of the Help menu live there.
inline constexpr const char* kMakerWebHost = "www.vellumora.example";
inline constexpr const char* kNewsPath = "/software/vellumora/online/news.html";
inline constexpr const char* kHomePath = "/";

}  // namespace vellumora::pages
