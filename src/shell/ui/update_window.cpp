#include "shell/ui/update_window.h"

#include <QDate>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/update_check.h"

namespace pelmora {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The web address behind the update server: its scheme, host and port.
QString WebAddressOf(const QUrl& server) { return server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString(); }

}  // namespace

TfrmUpdate::TfrmUpdate(QWidget* parent) : QDialog(parent), FNetwork(new QNetworkAccessManager(this)) {
  setObjectName("frmUpdate");
  setWindowTitle("ZUB Update Check");
  resize(480, 300);
  // A direct connection, as the check has always made.
  FNetwork->setProxy(QNetworkProxy::NoProxy);
  auto* layout = new QVBoxLayout(this);
  updateMemo = new QPlainTextEdit(this);
  updateMemo->setObjectName("updateMemo");
  updateMemo->setReadOnly(true);
  layout->addWidget(updateMemo, 1);
  auto* buttons = new QHBoxLayout;
  btnVisit = new QPushButton("Visit", this);
  btnVisit->setObjectName("btnVisit");
  btnClose = new QPushButton("Close", this);
  btnClose->setObjectName("btnClose");
  buttons->addWidget(btnVisit);
  buttons->addStretch();
  buttons->addWidget(btnClose);
  layout->addLayout(buttons);
  btnVisit->hide();
  connect(btnVisit, &QPushButton::clicked, this, [this] {
    QDesktopServices::openUrl(QUrl(FWebAddress));
    close();
  });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

bool TfrmUpdate::Checking() const { return FReply != nullptr; }

void TfrmUpdate::Add(const std::string& line) { updateMemo->appendPlainText(Q(line)); }

void TfrmUpdate::Check(const QString& server, bool quiet) {
  if (!quiet && !isVisible()) {
    setModal(false);
    show();
  }
  if (FReply != nullptr) return;  // one check at a time; the running one answers
  updateMemo->clear();
  Add(update_lines::kOpening);
  const QUrl base = QUrl::fromUserInput(server.trimmed());
  if (server.trimmed().isEmpty() || !base.isValid() || base.host().isEmpty()) {
    btnVisit->hide();
    Finish(server.trimmed().isEmpty() ? update_lines::kNoServer : update_lines::kNotOpened);
    return;
  }
  FWebAddress = WebAddressOf(base);
  btnVisit->setText("Visit " + FWebAddress);
  btnVisit->show();
  FHost = base.host().toStdString();
  Add(update_lines::Contacting(FHost));
  // The address of the update text itself, or of its server, where the text has its usual path.
  QUrl url = base;
  if (base.path().isEmpty() || base.path() == "/") url.setPath(kUpdateFilePath);
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, "ZUB/Update");
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setTransferTimeout(TimeoutMs);
  FReceived.clear();
  FTooLong = false;
  FReply = FNetwork->get(request);
  connect(FReply, &QNetworkReply::readyRead, this, &TfrmUpdate::ReplyReadyRead);
  connect(FReply, &QNetworkReply::finished, this, &TfrmUpdate::ReplyFinished);
}

// One buffer of the file's size limit: a longer reply is cut off at once rather than read whole.
void TfrmUpdate::ReplyReadyRead() {
  FReceived += FReply->read(kUpdateFileLimit - FReceived.size());
  if (FReceived.size() >= kUpdateFileLimit) {
    FTooLong = true;
    FReply->abort();
  }
}

void TfrmUpdate::ReplyFinished() {
  QNetworkReply* reply = FReply;
  reply->deleteLater();
  const QNetworkReply::NetworkError error = reply->error();
  if (!FTooLong && error == QNetworkReply::NoError) ReplyReadyRead();
  FReply = nullptr;
  // The server answered, if only with an HTTP error: the file is then no update file.
  const bool httpError = (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
                         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
  const bool reached = FTooLong || error == QNetworkReply::NoError || httpError;
  if (!reached) {
    Add(update_lines::NotContacted(FHost));
    Finish(update_lines::TryAgain(FWebAddress.toStdString()));
    return;
  }
  Add(update_lines::kChecking);
  const TUpdateFile file =
      FTooLong || error != QNetworkReply::NoError ? TUpdateFile{} : ReadUpdateFile(FReceived.toStdString());
  switch (file.Answer) {
    case uaNewer: ShowAnnouncement(file.Announcement); break;
    case uaCurrent: Finish(update_lines::kNoUpdate); break;
    case uaIncomplete:
      Add(update_lines::kIncomplete);
      Finish(update_lines::TryAgain(FWebAddress.toStdString()));
      break;
  }
}

void TfrmUpdate::Finish(const std::string& line) {
  Add(line);
  emit CheckFinished();
}

void TfrmUpdate::ShowAnnouncement(const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << Q(line);
  updateMemo->setPlainText(texts.join('\n'));
  if (!isVisible()) {
    setModal(true);
    show();
  }
  emit CheckFinished();
}

void TfrmUpdate::AutomaticCheck(const QString& server, bool checkForUpdate, int& lastUpdateCheck) {
  const QDate date = QDate::currentDate();
  const int today = DayNumber(date.year(), date.month(), date.day());
  if (!AutomaticCheckDue(checkForUpdate, lastUpdateCheck, today, server.toStdString())) return;
  lastUpdateCheck = today;
  Check(server, true);
}

}  // namespace pelmora
