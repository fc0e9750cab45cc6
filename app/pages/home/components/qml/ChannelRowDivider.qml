// A divider row of the channel list. Made by the row's PaintedChannelRow only while shown, which gives it the
// list's style.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

Item {
    id: divider
    required property ChannelRowStyle style
    Rectangle {
        x: 16; width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        height: 0.5
        color: divider.style.colors.schemesDividerSubtle
    }
}
