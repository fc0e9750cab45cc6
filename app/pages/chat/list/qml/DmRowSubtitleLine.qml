// A row's preview with its marks (draft, failed or sending, call), for the rows that show any. Made by the row's
// DmRowItem only while shown, as its child: `row` is the row.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Row {
    id: subtitleRow
    readonly property Item row: parent
    readonly property var colors: Theme.tokens.colors
    spacing: 4
    Loader {
        active: subtitleRow.row?.isDraft === true
        sourceComponent: Text {
            objectName: "dmDraftMarker"
            text: "[" + Tr.dmListDraft + "]"
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: subtitleRow.colors.schemesError
        }
    }
    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: subtitleRow.row?.status === "failed"
        sourceComponent: KvlIcon {
            objectName: "dmFailedIcon"; codePoint: 0xF224; size: 16; color: subtitleRow.colors.schemesError
        }
    }
    Loader {
        anchors.verticalCenter: parent.verticalCenter
        active: subtitleRow.row?.status === "sending"
        sourceComponent: Rectangle {
            objectName: "dmSendingIcon"
            width: 12
            height: 12
            radius: 6
            color: "transparent"
            border.width: 1.5
            border.color: subtitleRow.colors.schemesOnSurfaceVariant
            opacity: 0.4
            Rectangle { x: 5; y: 2.5; width: 1.5; height: 4; color: parent.border.color }
        }
    }
    Text {
        objectName: "dmPreview"
        visible: subtitleRow.row?.hasPreview === true
        // Without a call icon after it the text can take the rest of the line: one layout, not two.
        width: callIcon.item ? Math.min(implicitWidth, subtitleRow.width - x - callIcon.width - subtitleRow.spacing)
                             : subtitleRow.width - x
        text: subtitleRow.row?.preview ?? ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: Theme.controls.fontFamily
        font.pixelSize: 12
        color: subtitleRow.colors.text03
    }
    Loader {
        id: callIcon
        // 8 after the text, counting the line's spacing.
        readonly property real padding: subtitleRow.row?.hasPreview === true ? 8 - subtitleRow.spacing : 0
        anchors.verticalCenter: parent.verticalCenter
        active: subtitleRow.row?.phone === true
        sourceComponent: KvlIcon {
            objectName: "dmCallIcon"
            leftPadding: callIcon.padding
            codePoint: 0xF19D
            size: 16
            color: subtitleRow.colors.schemesOnSurface
            opacity: 0.6
        }
    }
}
