// After an install into the own account: the success mark and "Successfully!"; it closes itself after
// `closeDelay` ms unless the user closed it first.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: sheet
    objectName: "installAppSuccessSheet"
    property int closeDelay: 1200
    width: parent ? parent.width : 360
    topPadding: 24
    bottomPadding: 32
    spacing: 16
    SuccessMark { anchors.horizontalCenter: parent.horizontalCenter }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: Tr.wpiSuccessfully
        font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    // Only this sheet: once it is gone, nothing is closed in its place.
    Timer { interval: sheet.closeDelay; running: true; onTriggered: DialogHost.popRoute(sheet) }
}
