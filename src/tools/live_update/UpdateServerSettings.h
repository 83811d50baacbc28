#pragma once

#include "tools/live_update/FtpConnection.h"

namespace vellumora::tools {

// The publisher's update server and account, fixed when the program is built (the CMake cache
// variables VELLUMORA_UPDATE_HOST, _PORT, _USER and _PASSWORD).
UpdateServer PublisherUpdateServer();

}  // namespace vellumora::tools
