/*
 * Lets a function return either its result or an Error through implicit construction, so callers
 * test the outcome before they read the value.
 */
#pragma once
// Outcome of a loader: a value, or the message that says what is wrong and where.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace hush {

struct Error {
    std::string message;
};

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Calling this on a failed result is a caller mistake, which the assert catches where asserts
    // are enabled.
    T& value() { assert(ok()); return *value_; }
    const T& value() const { assert(ok()); return *value_; }
    T* operator->() { return &value(); }
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

// With no value to hold, success needs its own flag; default construction means success.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : failed_(true), error_(std::move(error.message)) {}
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

}  // namespace hush
