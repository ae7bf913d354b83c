#pragma once
// "Copy web link": the grid as a link that plays it in the browser build. The site's address
// is the editor's setting `web/site` (QSettings, organisation "deep-vein", application
// "editor"); without it, the address `scripts/web.sh` serves.
#include <QString>

#include "track_file.hpp"

namespace dv {

inline constexpr char kDefaultWebSite[] = "http://127.0.0.1:8080/";

// The site's address from the settings, or kDefaultWebSite when none is set (or it is blank).
QString webSite();

// `<site>#track=<base64url of the track file the editor would write for grid>`.
QString webLinkFor(const TrackGrid& grid, const QString& site);

}  // namespace dv
