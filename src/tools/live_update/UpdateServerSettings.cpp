/*
 * Builds the publisher's update server entry from a host, port, user and password that are fixed
 * when the program is built.
 */
#include "tools/live_update/UpdateServerSettings.h"

namespace vellumora::tools {

UpdateServer PublisherUpdateServer() {
  return UpdateServer{VELLUMORA_UPDATE_HOST, static_cast<uint16_t>(VELLUMORA_UPDATE_PORT),
                      VELLUMORA_UPDATE_USER, VELLUMORA_UPDATE_PASSWORD};
}

}  // namespace vellumora::tools
