#pragma once

#include <exception>
#include <string>

// The failures the stage can raise. Each carries the message that the error
// report shows; the kinds mirror the ones a script author gets to see.
class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;
};

// A number argument that does not follow the integer rules.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};

// A command list index outside 0..count-1.
class EStringListError : public Exception {
  public:
    explicit EStringListError(int index)
        : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};

// A wobble step that leaves the 32-bit coordinate range.
class EInvalidOp : public Exception {
  public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// A clock that the platform cannot start.
class EOutOfResources : public Exception {
  public:
    EOutOfResources() : Exception("Not enough timers available") {}
};
