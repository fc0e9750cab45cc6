// A running call's animated glyph over a voice channel row. Loaded by the row's Loader, whose context it reads the
// row (`row`, `surface`) from: made this way, a row that shows none of these parts carries no component of them.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

Item {
    VoiceCallAnimatedIcon {
        objectName: "callGlyph"
        x: 16
        y: (surface.callCount !== "" ? 16 : surface.height / 2) - 8
        size: 16
        color: row.style.colors.primary02
    }
}
