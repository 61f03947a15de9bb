#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <optional>

namespace brisklane {

/// A refusal of the service: the text a cashier reads, and the HTTP status when one came back.
class ApiException : public std::exception {
public:
    ApiException(QString message, std::optional<int> statusCode);

    const QString& message() const { return m_message; }
    std::optional<int> statusCode() const { return m_statusCode; }
    /// The message alone, UTF-8.
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    std::optional<int> m_statusCode;
    QByteArray m_what;
};

} // namespace brisklane
