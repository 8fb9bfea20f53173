// Errors raised while reading a presentation file. Every reader failure is one of these, with a
// message naming the reason; callers that know the file name add it.
#pragma once

#include <stdexcept>
#include <string>

namespace movelle::pptfile {

// The file is damaged, truncated or not what it claims to be.
class ReadError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The file is password protected; its records cannot be read without the password.
class EncryptedFileError : public ReadError {
public:
  using ReadError::ReadError;
};

// The file is a presentation of a format this reader does not handle (PowerPoint 95 and older).
class UnsupportedFormatError : public ReadError {
public:
  using ReadError::ReadError;
};

} // namespace movelle::pptfile
