#include "app/BusProbe.h"

#include "kit/X11WindowHints.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

// libdbus, as Qt's own D-Bus module uses it, on connections of the probe's own.
#include <dbus/dbus.h>

namespace {

constexpr const char *kLauncher = "org.a11y.Bus";
constexpr const char *kLauncherPath = "/org/a11y/bus";
// Refused at once, whatever the machine: no socket lies under a file.
const char kFailingAddress[] = "unix:path=/dev/null/mensolin";

// One method call, waited for as Qt waits. False when no reply came (a reply that is an error
// came quickly: Qt's own call returns at once on it too). `read` is given the reply.
template <class Read> bool ask(DBusConnection *connection, DBusMessage *call, const Read &read)
{
    if (!call)
        return false;
    DBusError error;
    dbus_error_init(&error);
    DBusMessage *reply = dbus_connection_send_with_reply_and_block(
        connection, call, DBUS_TIMEOUT_USE_DEFAULT, &error);
    dbus_message_unref(call);
    const bool timedOut = !reply && dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY);
    dbus_error_free(&error);
    if (reply) {
        read(reply);
        dbus_message_unref(reply);
    }
    return !timedOut && (reply || dbus_connection_get_is_connected(connection));
}

DBusMessage *launcherCall(const char *interface, const char *method)
{
    return dbus_message_new_method_call(kLauncher, kLauncherPath, interface, method);
}

DBusMessage *statusQuestion(const char *property)
{
    DBusMessage *call = launcherCall(DBUS_INTERFACE_PROPERTIES, "Get");
    const char *interface = "org.a11y.Status";
    if (call)
        dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property,
                                 DBUS_TYPE_INVALID);
    return call;
}

void closeConnection(DBusConnection *connection)
{
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

// The session bus's address as libdbus finds it for Qt. Not through libdbus's own bus functions:
// they hold a lock of the whole library while they wait, which would keep Qt from every bus.
std::string sessionAddress()
{
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat info;
        if (::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
            info.st_uid == ::getuid())
            return "unix:path=" + socket;
    }
    return "autolaunch:";
}

// A private connection to the bus at `address`; null when it is refused, which Qt sees at once.
DBusConnection *open(const std::string &address)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection *connection = dbus_connection_open_private(address.c_str(), &error);
    dbus_error_free(&error);
    if (connection)
        dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return connection;
}

// The registration every client starts with; false when the bus never answers it.
bool hello(DBusConnection *connection)
{
    return ask(connection,
               dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                            "Hello"),
               [](DBusMessage *) {});
}

} // namespace

struct BusProbe::Answers {
    std::mutex mutex;
    std::condition_variable changed;
    // Every question the bridge asks the session bus has its answer (or no session bus can be
    // reached, which Qt finds out as quickly).
    bool sessionSettled = false;
    // The session bus itself answered; what did not, if anything, is the launcher.
    bool sessionBusAnswered = false;
    // Where the launcher says the accessibility bus is; empty without a launcher.
    std::string launcherAddress;
    // The accessibility buses that took a connection and its registration, or refused at once.
    std::set<std::string> settledBuses;

    void settleSession(std::string address)
    {
        const std::lock_guard lock(mutex);
        sessionSettled = true;
        launcherAddress = std::move(address);
        changed.notify_all();
    }

    // Connects to the bus at `address` and registers on it, as Qt's connectToBus() does.
    void askBus(const std::string &address)
    {
        DBusConnection *connection = open(address);
        const bool answered = !connection || hello(connection);
        if (connection)
            closeConnection(connection);
        if (!answered)
            return;
        const std::lock_guard lock(mutex);
        settledBuses.insert(address);
        changed.notify_all();
    }

    // The bridge's questions to the session bus, then the accessibility bus it names.
    void askSessionBus()
    {
        DBusConnection *session = open(sessionAddress());
        if (!session) {
            settleSession({});
            return;
        }
        if (!hello(session)) {
            closeConnection(session);
            return;
        }
        {
            const std::lock_guard lock(mutex);
            sessionBusAnswered = true;
        }
        bool owned = false;
        DBusMessage *ownerQuestion = dbus_message_new_method_call(
            DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "NameHasOwner");
        const char *name = kLauncher;
        if (ownerQuestion)
            dbus_message_append_args(ownerQuestion, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
        bool answered = ask(session, ownerQuestion, [&](DBusMessage *reply) {
            dbus_bool_t value = FALSE;
            if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &value, DBUS_TYPE_INVALID))
                owned = value;
        });
        std::string address;
        if (answered && owned) {
            answered = ask(session, statusQuestion("ScreenReaderEnabled"), [](DBusMessage *) {}) &&
                       ask(session, statusQuestion("IsEnabled"), [](DBusMessage *) {}) &&
                       ask(session, launcherCall(kLauncher, "GetAddress"), [&](DBusMessage *reply) {
                           const char *text = nullptr;
                           if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text,
                                                     DBUS_TYPE_INVALID) &&
                               text)
                               address = text;
                       });
        }
        closeConnection(session);
        if (!answered)
            return;
        settleSession(address);
        if (!address.empty())
            askBus(address);
    }

    bool settled(const std::string &address) const
    {
        return address.empty() || settledBuses.count(address) != 0;
    }
};

BusProbe::BusProbe()
    : m_answers(std::make_shared<Answers>()), m_deadline(std::chrono::steady_clock::now() + kBound)
{
    dbus_threads_init_default();
    std::thread([answers = m_answers] { answers->askSessionBus(); }).detach();
}

void BusProbe::settle()
{
    // Qt reads this address from the root window when it runs on X11, and connects to it first.
    const std::string rootAddress = x11RootText("AT_SPI_BUS").value_or(QByteArray()).toStdString();
    {
        const std::lock_guard lock(m_answers->mutex);
        if (!rootAddress.empty() && m_answers->launcherAddress != rootAddress)
            std::thread([answers = m_answers, rootAddress] {
                answers->askBus(rootAddress);
            }).detach();
    }
    std::unique_lock lock(m_answers->mutex);
    const Answers &a = *m_answers;
    m_answers->changed.wait_until(lock, m_deadline, [&] {
        return a.sessionSettled && a.settled(a.launcherAddress) && a.settled(rootAddress);
    });
    const bool sessionAnswered = a.sessionSettled;
    const bool launcherHung = a.sessionBusAnswered;
    // Without its session bus the bridge never hears of the launcher's address.
    const bool accessibilityAnswered =
        a.settled(rootAddress) && (!sessionAnswered || a.settled(a.launcherAddress));
    lock.unlock();

    if (!sessionAnswered) {
        QDBusConnection::connectToBus(QString::fromLatin1(kFailingAddress),
                                      QStringLiteral("qt_default_session_bus"));
        std::fputs(launcherHung ? "mensolin : le lanceur du bus d'accessibilité (org.a11y.Bus) ne "
                                  "répond pas ; les lecteurs d'écran ne seront pas servis.\n"
                                : "mensolin : le bus de session D-Bus ne répond pas ; les lecteurs "
                                  "d'écran ne seront pas servis.\n",
                   stderr);
    }
    if (!accessibilityAnswered) {
        QDBusConnection::connectToBus(QString::fromLatin1(kFailingAddress), QStringLiteral("a11y"));
        std::fputs("mensolin : le bus d'accessibilité ne répond pas ; les lecteurs d'écran ne "
                   "seront pas servis.\n",
                   stderr);
    }
}
