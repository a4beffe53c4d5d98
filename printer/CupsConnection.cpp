#include "printer/CupsConnection.h"

#include "printer/PrinterError.h"
#include "printer/IppRequests.h"
#include "printer/PrinterTimeout.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstring>

namespace {
// How often libcups asks whether to keep waiting for the scheduler.
constexpr double kAskEverySeconds = 0.25;
} // namespace

CupsConnection::CupsConnection(const QByteArray &server, int port, Clock::time_point deadline,
                               const std::atomic_bool &abandoned)
    : m_deadline(deadline), m_abandoned(abandoned)
{
    // Made first and connected after (a zero timeout leaves it unconnected), so that a failure
    // to connect is read from the connection itself: once httpConnect2() has closed it, errno
    // tells of the close, not of the connect.
    m_http =
        httpConnect2(server.constData(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
    if (!m_http) {
        m_connectError = QString::fromUtf8(cupsLastErrorString());
        return;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
    if (left.count() <= 0 || m_abandoned ||
        httpReconnect2(m_http, int(left.count()), nullptr) != 0) {
        const int error = left.count() <= 0 ? ETIMEDOUT : httpError(m_http);
        m_connectError = QString::fromLocal8Bit(std::strerror(error));
        m_timedOut = Clock::now() >= m_deadline || error == ETIMEDOUT;
        httpClose(m_http);
        m_http = nullptr;
        return;
    }
    httpSetTimeout(m_http, kAskEverySeconds, &CupsConnection::keepWaiting, this);
}

CupsConnection::~CupsConnection()
{
    if (m_http)
        httpClose(m_http);
}

QString CupsConnection::failureReason() const
{
    // After a connection lost libcups may keep a failure status with the text of errno 0.
    const char *said = cupsLastErrorString();
    const bool success = !said || !*said || !std::strcmp(said, std::strerror(0)) ||
                         !std::strcmp(said, ippErrorString(IPP_STATUS_OK)) ||
                         !std::strcmp(said, "Success");
    if (failed(cupsLastError()) && !success)
        return QString::fromUtf8(said);
    if (const int error = m_http ? httpError(m_http) : 0; error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    return QStringLiteral("la liaison avec le système d'impression a été perdue");
}

void CupsConnection::fail(const QString &reason) const
{
    if (timedOut())
        throw PrinterTimeout();
    throw PrinterError(reason.toStdString());
}

int CupsConnection::keepWaiting(_http_s *, void *self)
{
    auto *c = static_cast<CupsConnection *>(self);
    if (Clock::now() < c->m_deadline && !c->m_abandoned)
        return 1;
    c->m_timedOut = true;
    return 0;
}
