// TfrmUpdate: the update window, which asks the update server for its update file without
// holding up the program and shows the progress lines or the announcement of a newer release.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;

namespace pelmora {

class TfrmUpdate : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmUpdate(QWidget* parent = nullptr);

  // Asks for the update text (its address, or only its server's, e.g. "https://updates.example.org",
  // for the usual path); a quiet check shows the window only to announce a newer release.
  // Returns at once: the answer arrives later.
  void Check(const QString& server, bool quiet);
  // The daily check at start-up: runs a quiet check when one is due and moves lastUpdateCheck
  // to today. Nothing happens without a server.
  void AutomaticCheck(const QString& server, bool checkForUpdate, int& lastUpdateCheck);
  bool Checking() const;

  int TimeoutMs = 30000;  // a server that does not answer within it could not be contacted
  QPlainTextEdit* updateMemo;
  QPushButton* btnVisit;
  QPushButton* btnClose;

 signals:
  void CheckFinished();

 private:
  void Add(const std::string& line);
  void ReplyReadyRead();
  void ReplyFinished();
  void Finish(const std::string& line);
  void ShowAnnouncement(const std::vector<std::string>& lines);

  QNetworkAccessManager* FNetwork;
  QPointer<QNetworkReply> FReply;
  QByteArray FReceived;
  bool FTooLong = false;
  std::string FHost;
  QString FWebAddress;
};

}  // namespace pelmora
