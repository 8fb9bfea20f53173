// The one error the automation objects raise: an operation the presentation file cannot answer
// (or a reference outside a collection). It names the object and the operation, so that the
// conversion engine's catch sites can log it and go on with the next shape or effect.
#pragma once

#include <stdexcept>
#include <string>

namespace movelle::platform::automation {

class AutomationError : public std::runtime_error {
public:
  AutomationError(std::string object, std::string operation, const std::string& reason)
      : std::runtime_error(object + "." + operation + ": " + reason), object_(std::move(object)),
        operation_(std::move(operation)) {}

  const std::string& Object() const { return object_; }
  const std::string& Operation() const { return operation_; }

private:
  std::string object_;
  std::string operation_;
};

} // namespace movelle::platform::automation
