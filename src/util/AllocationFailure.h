#pragma once

#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace vellumora::util {

// Runs a step whose memory may not be there (an allocation fails, or a container refuses the
// size): its answer, or none when memory ran out on the way, instead of an ended program.
template <typename Step>
std::optional<std::invoke_result_t<Step>> UnlessAllocationFails(Step&& step) {
  try {
    return std::forward<Step>(step)();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return std::nullopt;
}

// Runs a step whose memory is sized by what a file says (reading a project or a record list,
// or showing what was read). When that memory is not there the step has failed like the read of
// any damaged file, instead of ending the program. The step answers whether it succeeded.
template <typename Step>
bool FalseOnAllocationFailure(Step&& step) {
  return UnlessAllocationFails(std::forward<Step>(step)).value_or(false);
}

}  // namespace vellumora::util
