// A running call's animated glyph over a voice channel row. Made by the row's PaintedChannelRow only while shown, in
// the row's context, from which it reads `row` and `surface`.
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
