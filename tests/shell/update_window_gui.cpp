// The update check against a small HTTP server on 127.0.0.1: a newer release, the same one,
// no answer, a refused connection, a first line that is no release and a reply too long, each
// ending in its lines; and no server at all.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

#include "shell/update_check.h"
#include "shell/ui/update_window.h"

namespace pelmora {
namespace {

constexpr int kPatience = 20000;  // ms; the checks end long before, this only stops a hung test

// Answers every request with one reply (or with silence while Reply is empty).
class TUpdateServer : public QTcpServer {
 public:
  QByteArray Reply;
  QByteArray Request;

  TUpdateServer() {
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* socket = nextPendingConnection();
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        Request += socket->readAll();
        if (!Request.contains("\r\n\r\n") || Reply.isEmpty()) return;
        socket->write(Reply);
        socket->disconnectFromHost();
      });
    });
  }
  QString Address() const { return QString("http://127.0.0.1:%1").arg(serverPort()); }
  void Serve(const QByteArray& body, int status = 200) {
    Reply = QByteArray("HTTP/1.1 ") + QByteArray::number(status) + " OK\r\nContent-Type: text/plain\r\n" +
            "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }
};

class UpdateWindow : public ::testing::Test {
 protected:
  QStringList Check(const QString& address, bool quiet = false) {
    QSignalSpy finished(&Window, &TfrmUpdate::CheckFinished);
    Window.Check(address, quiet);
    if (finished.isEmpty()) {
      EXPECT_TRUE(finished.wait(kPatience)) << "the check never ended";
    }
    return Window.updateMemo->toPlainText().split('\n');
  }
  QStringList Lines(std::initializer_list<std::string> lines) const {
    QStringList texts;
    for (const std::string& line : lines) texts << QString::fromStdString(line);
    return texts;
  }
  std::string TryAgain() const { return update_lines::TryAgain(Server.Address().toStdString()); }

  TUpdateServer Server;
  TfrmUpdate Window;
};

TEST_F(UpdateWindow, ANewerReleaseShowsItsAnnouncement) {
  Server.Serve("2 4 0\r\nRelease 2.4.0 is out.\r\nfaster grids\r\n");
  EXPECT_EQ(Check(Server.Address(), true), QStringList({"Release 2.4.0 is out.", "faster grids"}));
  EXPECT_TRUE(Window.isVisible()) << "a quiet check shows an announcement";
  EXPECT_TRUE(Server.Request.startsWith("GET /files/update3.txt HTTP/1.1")) << Server.Request.toStdString();
  EXPECT_TRUE(Server.Request.contains("User-Agent: ZUB/Update")) << Server.Request.toStdString();
  EXPECT_EQ(Window.btnVisit->text(), "Visit " + Server.Address());
}

TEST_F(UpdateWindow, TheAddressMayNameTheUpdateTextItself) {
  Server.Serve("2 3 8\r\n");
  EXPECT_EQ(Check(Server.Address() + "/pelmora/update.txt").last(), update_lines::kNoUpdate);
  EXPECT_TRUE(Server.Request.startsWith("GET /pelmora/update.txt HTTP/1.1")) << Server.Request.toStdString();
}

TEST_F(UpdateWindow, TheSameReleaseSaysSo) {
  Server.Serve("2 3 8\r\n");
  EXPECT_EQ(Check(Server.Address()), Lines({update_lines::kOpening, update_lines::Contacting("127.0.0.1"),
                                            update_lines::kChecking, update_lines::kNoUpdate}));
  EXPECT_TRUE(Window.isVisible());
}

TEST_F(UpdateWindow, AQuietCheckWithoutNewsStaysHidden) {
  Server.Serve("2 3 8\r\n");
  Check(Server.Address(), true);
  EXPECT_FALSE(Window.isVisible());
}

TEST_F(UpdateWindow, FailuresEndInTheirLines) {
  const auto contacted = [this](const char* last) {
    return Lines({update_lines::kOpening, update_lines::Contacting("127.0.0.1"), update_lines::kChecking, last,
                  TryAgain()});
  };
  Server.Serve("version two\r\n");
  EXPECT_EQ(Check(Server.Address()), contacted(update_lines::kIncomplete)) << "a first line that is no release";
  Server.Serve(QByteArray("2 4 0\r\n") + QByteArray(1100, 'x'));
  EXPECT_EQ(Check(Server.Address()), contacted(update_lines::kIncomplete)) << "a reply of 1,024 bytes or more";
  Server.Serve("not here", 404);
  EXPECT_EQ(Check(Server.Address()), contacted(update_lines::kIncomplete)) << "an HTTP error";

  const QStringList notContacted =
      Lines({update_lines::kOpening, update_lines::Contacting("127.0.0.1"), update_lines::NotContacted("127.0.0.1"),
             TryAgain()});
  Server.Reply.clear();  // the server takes the request and never answers
  Window.TimeoutMs = 300;
  EXPECT_EQ(Check(Server.Address()), notContacted) << "no answer";
  const QString address = Server.Address();
  Server.close();  // nobody listens on the port now
  EXPECT_EQ(Check(address), notContacted) << "a refused connection";
}

TEST_F(UpdateWindow, WithoutAServerNothingIsAsked) {
  EXPECT_EQ(Check(""), Lines({update_lines::kOpening, update_lines::kNoServer}));
  EXPECT_FALSE(Window.btnVisit->isVisible());
  int lastCheck = 0;
  QSignalSpy finished(&Window, &TfrmUpdate::CheckFinished);
  Window.AutomaticCheck("", true, lastCheck);
  EXPECT_EQ(lastCheck, 0) << "the daily check does nothing";
  EXPECT_TRUE(finished.isEmpty());
}

TEST_F(UpdateWindow, TheDailyCheckRunsOncePerDay) {
  Server.Serve("2 3 8\r\n");
  int lastCheck = 0;
  QSignalSpy finished(&Window, &TfrmUpdate::CheckFinished);
  Window.AutomaticCheck(Server.Address(), true, lastCheck);
  EXPECT_GT(lastCheck, 0);
  EXPECT_TRUE(finished.wait(kPatience));
  EXPECT_FALSE(Window.isVisible());
  Window.AutomaticCheck(Server.Address(), true, lastCheck);
  EXPECT_FALSE(Window.Checking()) << "the second start of the day asks nothing";
  int off = 0;
  Window.AutomaticCheck(Server.Address(), false, off);
  EXPECT_EQ(off, 0);
}

}  // namespace
}  // namespace pelmora
