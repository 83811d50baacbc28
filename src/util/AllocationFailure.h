#pragma once

#include <new>
#include <stdexcept>
#include <utility>

namespace vellumora::util {

// Runs a step whose memory is sized by what a file says (reading a project or a record list,
// or showing what was read). When that memory is not there (an allocation fails, or a container
// refuses the size) the step has failed like the read of any damaged file, instead of ending
// the program. The step answers whether it succeeded.
template <typename Step>
bool FalseOnAllocationFailure(Step&& step) {
  try {
    return std::forward<Step>(step)();
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

}  // namespace vellumora::util
