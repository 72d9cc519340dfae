#pragma once
// The framework's errors. The six classes below report misuse of the facade and its containers;
// each keeps the arguments of the failed operation and composes its message when it is read.
// Other failures use standard types: a general error is std::runtime_error, a type-conversion
// error is InvalidCastError (a std::bad_cast), an argument error is std::invalid_argument.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "Framework/Core/NoticeKey.h"
#include "Framework/Core/TypeKey.h"

namespace Quillon::Exceptions {

// A type-conversion error with a readable message.
class InvalidCastError : public std::bad_cast {
public:
    explicit InvalidCastError(std::string message) : _message(std::move(message)) {}
    const char* what() const noexcept override { return _message.c_str(); }

private:
    std::string _message;
};

class GenericTypeException : public std::exception {
public:
    // The message, composed anew at each reading.
    virtual std::string Message() const = 0;
    const char* what() const noexcept override;

    // When type is generic: appends its display name and answers true; else appends nothing.
    static bool AppendIfGenericTypeTo(std::string& buffer, const TypeKey& type);

protected:
    // The type's display name between double quotes.
    static std::string Quote(const TypeKey& type);
    // A notice key as the messages print it.
    static std::string PrintKey(const NoticeKey& key) { return key.Quoted(); }
    static std::string Lower(std::string text);

private:
    mutable std::string _what;
};

class DuplicateHandlerException : public GenericTypeException {
public:
    DuplicateHandlerException(NoticeKey key, std::string registerAction)
        : _key(std::move(key)), _registerAction(std::move(registerAction)) {}
    std::string Message() const override;

private:
    NoticeKey _key;
    std::string _registerAction;
};

class DuplicateKeyException : public GenericTypeException {
public:
    DuplicateKeyException(TypeKey key, std::string targetContextName)
        : _key(key), _targetContextName(std::move(targetContextName)) {}
    std::string Message() const override;

private:
    TypeKey _key;
    std::string _targetContextName;
};

class IncompatibleKeyException : public GenericTypeException {
public:
    IncompatibleKeyException(TypeKey key, TypeKey targetType, std::string targetContextName)
        : _key(key), _targetType(targetType), _targetContextName(std::move(targetContextName)) {}
    std::string Message() const override;

private:
    TypeKey _key;
    TypeKey _targetType;
    std::string _targetContextName;
};

class InvalidActionException : public GenericTypeException {
public:
    InvalidActionException(NoticeKey key, std::string sourceHandlerTypeFormat, TypeKey requiredHandlerType)
        : _key(std::move(key)),
          _sourceHandlerTypeFormat(std::move(sourceHandlerTypeFormat)),
          _requiredHandlerType(requiredHandlerType) {}
    InvalidActionException(NoticeKey key, std::string sourceHandlerTypeFormat, TypeKey noticeType,
                           TypeKey requiredHandlerType)
        : _key(std::move(key)),
          _sourceHandlerTypeFormat(std::move(sourceHandlerTypeFormat)),
          _noticeType(noticeType),
          _requiredHandlerType(requiredHandlerType) {}
    std::string Message() const override;

private:
    NoticeKey _key;
    std::string _sourceHandlerTypeFormat;
    std::optional<TypeKey> _noticeType;
    TypeKey _requiredHandlerType;
};

class NoCommandInterfaceException : public GenericTypeException {
public:
    NoCommandInterfaceException(TypeKey commandType, TypeKey requiredCommandInterface)
        : _commandType(commandType), _requiredCommandInterface(requiredCommandInterface) {}
    std::string Message() const override;

private:
    TypeKey _commandType;
    TypeKey _requiredCommandInterface;
};

class RegisterActionException : public GenericTypeException {
public:
    RegisterActionException(NoticeKey key, TypeKey sourceHandlerType, TypeKey requiredHandlerType)
        : _key(std::move(key)),
          _sourceHandlerType(sourceHandlerType),
          _requiredHandlerType(requiredHandlerType) {}
    std::string Message() const override;

private:
    NoticeKey _key;
    TypeKey _sourceHandlerType;
    TypeKey _requiredHandlerType;
};

}  // namespace Quillon::Exceptions
