// Shown in place of the channel list while the community is banned: why and until when, and what is left to
// do: the owner may appeal or disband, a member may leave.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: view
    required property var pane
    objectName: "communityBannedView"
    readonly property var colors: Theme.tokens.colors
    signal appealRequested()

    function confirmLeave() {
        return DialogHost.showDialogRoute({
            width: 420,
            maxHeight: 240,
            padding: { left: 0, right: 0, top: 0, bottom: 0 },
            showDialogClose: false,
            child: confirmContent,
            buttonPadding: { left: 32, right: 32, top: 24, bottom: 24 },
            button: {
                type: "twoH",
                okText: Tr.communityBannedConfirm,
                cancelText: Tr.communityBannedCancel,
                dangerous: true,
                onOk: function() {
                    return new Promise(function(resolve, reject) { view.pane.leaveOrDisband(resolve, reject) })
                }
            }
        })
    }

    Component {
        id: confirmContent
        Column {
            readonly property bool owner: view.pane.isOwner
            readonly property string communityName: view.pane.communityName
            objectName: "bannedConfirmContent"
            width: 420
            spacing: 16
            topPadding: 32
            Text {
                objectName: "bannedConfirmTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: parent.owner ? Tr.communityBannedDisband : Tr.communityBannedLeave
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: view.colors.schemesOnSurface
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 356
                height: warning.implicitHeight + 48
                radius: 8
                color: "transparent"
                border.color: view.colors.schemesError
                Text {
                    id: warning
                    objectName: "bannedConfirmWarning"
                    x: 12
                    y: 24
                    width: parent.width - 24
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: parent.parent.owner ? Tr.communityBannedDisbandWarning
                                              : Tr.communityBannedLeaveWarning(parent.parent.communityName)
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 12
                    color: view.colors.schemesError
                }
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 90
        spacing: 0

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(240, parent.width)
            height: width
            sourceSize: Qt.size(240, 240)
            source: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/"
                    + (Theme.dark ? "RestrictDark.svg" : "RestrictLight.svg")
        }
        Item { width: 1; height: 12 }
        Text {
            objectName: "bannedMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: view.pane.bannedText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: view.colors.text04
        }
        Item { width: 1; height: 32 }
        // Side by side with equal widths; stacked when the pane is too narrow for two labels.
        Grid {
            id: buttons
            // Wider than the text above so a long label ("Disband Community") is not cut.
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(view.width - 40, 356)
            readonly property int count: view.pane.isOwner ? 2 : 1
            readonly property bool stacked: count > 1
                                            && (width - 16) / 2 < Math.max(120, appealButton.implicitWidth,
                                                                           leaveButton.implicitWidth)
            columns: stacked ? 1 : count
            columnSpacing: 16
            rowSpacing: 12
            readonly property real each: stacked ? width : (width - columnSpacing * (count - 1)) / count
            AppFilledButton {
                id: appealButton
                objectName: "bannedAppeal"
                visible: view.pane.isOwner
                width: buttons.each
                size: ButtonStyle.ButtonSize.Large
                label: Tr.communityBannedAppeal
                pressHandler: () => view.appealRequested()
            }
            AppOutlinedButton {
                id: leaveButton
                objectName: "bannedLeave"
                width: buttons.each
                size: ButtonStyle.ButtonSize.Large
                label: view.pane.isOwner ? Tr.communityBannedDisband : Tr.communityBannedLeave
                pressHandler: () => view.confirmLeave()
            }
        }
    }
}
