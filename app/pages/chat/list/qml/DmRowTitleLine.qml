// A row's title with its marks (lock, official label, pin), for the rows that show any. Made by the row's
// DmRowItem only while shown, as its child: `row` is the row.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Row {
    id: titleRow
    readonly property Item row: parent
    readonly property var colors: Theme.tokens.colors
    spacing: 4
    Loader {
        id: lock
        anchors.verticalCenter: parent.verticalCenter
        active: titleRow.row?.kind === "crypto" || titleRow.row?.anonymous === true
        sourceComponent: KvlIcon { codePoint: 0xF15D; size: 16; color: titleRow.colors.schemesOnSurface }
    }
    Text {
        objectName: "dmTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, titleRow.width - (titleRow.row?.timeWidth ?? 0) - 8
                        - (pin.item ? pin.width + titleRow.spacing : 0)
                        - (official.item ? official.width + titleRow.spacing : 0)
                        - (lock.item ? lock.width + titleRow.spacing : 0))
        text: titleRow.row?.title ?? ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: titleRow.colors.text01
    }
    Loader {
        id: official
        anchors.verticalCenter: parent.verticalCenter
        active: titleRow.row?.kind === "systemMessage"
        sourceComponent: Rectangle {
            width: officialText.implicitWidth + 8
            height: 16
            radius: 15
            color: titleRow.colors.primary14
            Text {
                id: officialText
                anchors.centerIn: parent
                text: Tr.dmListOfficial
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                font.weight: Font.Medium
                color: titleRow.colors.primary01
            }
        }
    }
    Loader {
        id: pin
        anchors.verticalCenter: parent.verticalCenter
        active: titleRow.row?.favorited === true
        sourceComponent: Rectangle {
            objectName: "dmPin"
            width: 10
            height: 10
            radius: 5
            color: titleRow.colors.extendedColorsCommonColorsCommonYellow
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: 9; width: 2; height: 5; color: parent.color }
        }
    }
}
