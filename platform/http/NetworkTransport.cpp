// Requests through Qt's network module. The request follows redirects only to https addresses
// of the same strength, ends after kRequestTimeout, and is aborted as soon as more than the
// limit has arrived.

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "platform/http/Http.h"

namespace http {

bool NetworkAvailable() { return true; }

Reply NetworkGet(const std::string& address, std::size_t maxLength) {
  Reply result;
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(QString::fromStdString(address), QUrl::StrictMode));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(3);
  request.setTransferTimeout(kRequestTimeout);
  QNetworkReply* reply = manager.get(request);
  bool tooLong = false;
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
    if (received > static_cast<qint64>(maxLength)) {
      tooLong = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  if (!reply->isFinished()) loop.exec();
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (tooLong) {
    result.error = "The reply is longer than expected.";
  } else if (reply->error() != QNetworkReply::NoError) {
    result.error = reply->errorString().toStdString();
  } else if (reply->url().scheme() != QLatin1String("https")) {
    result.error = "The server answered from an address that is not https.";
  } else if (result.status != 200) {
    result.error = "The server answered with status " + std::to_string(result.status) + ".";
  } else {
    const QByteArray body = reply->read(static_cast<qint64>(maxLength) + 1);
    result.text.assign(body.constData(), static_cast<std::size_t>(body.size()));
    result.success = true;
  }
  reply->deleteLater();
  return result;
}

}  // namespace http
