// A divider row of the channel list. Loaded by the row's Loader, whose context it reads the row (`row`, `surface`)
// from: made this way, a row that shows none of these parts carries no component of them.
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
