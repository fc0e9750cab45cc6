// A user's picture, kept current: the bot's own picture for the service, the default one for a deleted account.
// It is in most rows, so it keeps to a few objects without bindings: the view works out what its items show and
// writes it to them; one image serves the user's picture and the fixed ones, and the ring and the badge are made
// only while they show. The circle's colour, unless set, is the nearest theme's fill, followed by the view itself.
import QtQuick
import Korvella.Design
import Korvella.Components

LiveAvatarItem {
    // Enabled, and answered, by the view.
    TapHandler {
        cursorShape: Qt.PointingHandCursor
    }
    Rectangle {
        objectName: "avatar"
    }
    AppImage {
        objectName: "avatarImage"
    }
}
