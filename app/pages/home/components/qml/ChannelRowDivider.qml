// A divider row of the channel list. Made by the row's PaintedChannelRow only while shown, in the row's context,
// from which it reads `row` and `surface`.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components

Item {
    Rectangle {
        x: 16; width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        height: 0.5
        color: row.style.colors.schemesDividerSubtle
    }
}
