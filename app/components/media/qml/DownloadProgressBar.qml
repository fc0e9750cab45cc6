// The floating pill of a media save: megabytes and percent over a filling bar, and a close glyph that cancels.
import QtQuick
import QtQuick.Controls.Basic
import Korvella.Design
import Korvella.Components

Item {
    id: root
    property DownloadProgressState progress: null

    implicitWidth: row.implicitWidth
    implicitHeight: 40
    width: implicitWidth
    height: implicitHeight

    Rectangle {
        id: pill
        anchors.fill: parent
        radius: height / 2
        color: "white"
        clip: true

        // The fill; without a known total it sweeps instead.
        Rectangle {
            objectName: "progressFill"
            visible: root.progress && !root.progress.indeterminate
            height: parent.height
            width: root.progress ? parent.width * root.progress.ratio : 0
            radius: pill.radius
            color: Theme.tokens.colors.primary07
        }
        Rectangle {
            objectName: "indeterminateFill"
            visible: root.progress !== null && root.progress.indeterminate
            height: parent.height
            width: parent.width / 3
            radius: pill.radius
            color: Theme.tokens.colors.primary07
            NumberAnimation on x {
                running: root.progress !== null && root.progress.indeterminate
                from: -pill.width / 3; to: pill.width; duration: 1200; loops: Animation.Infinite
            }
        }
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 12
        rightPadding: 12
        spacing: 8
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF277
            size: 20
            color: Theme.tokens.colors.primary02
        }
        Text {
            objectName: "progressText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(152, implicitWidth)
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: root.progress ? root.progress.text : ""
            font.pixelSize: 16
            font.weight: Font.Normal
            color: Theme.tokens.colors.primary02
        }
        UIFeedback2 {
            objectName: "cancelButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            onTapped: if (root.progress) root.progress.cancelRequested()
            KvlIcon {
                codePoint: 0xF1F2
                size: 16
                color: Theme.tokens.colors.icon04
            }
        }
    }
}
