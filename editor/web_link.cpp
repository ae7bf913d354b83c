/*
 * Builds the browser link for a grid from the site address in the user's settings and the bytes
 * writeTrack would save.
 */
#include "web_link.hpp"

#include <QSettings>

#include "format/track_link.hpp"

namespace dv {

QString webSite() {
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("deep-vein"),
                           QStringLiteral("editor"));
  // Trimmed so that a setting of blanks counts as unset.
  const QString site = settings.value(QStringLiteral("web/site")).toString().trimmed();
  return site.isEmpty() ? QString::fromLatin1(kDefaultWebSite) : site;
}

QString webLinkFor(const TrackGrid& grid, const QString& site) {
  const QByteArray address = site.toUtf8();
  return QString::fromUtf8(
      trackWebLink(std::string_view(address.constData(), static_cast<std::size_t>(address.size())),
                   writeTrack(grid)));
}

}  // namespace dv
