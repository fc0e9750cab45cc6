// A banned group chat in place of the conversation: why, and the one thing left to do: leave it, or for
// its owner, disband it.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.Group

Item {
    id: view
    objectName: "groupBannedView"
    required property string channelId
    // The phone browser's form: the notice as the title and the light bar over the safe area.
    property bool mobileBrowser: false
    property real bottomSafeArea: 0
    readonly property var colors: Theme.tokens.colors

    GroupChatFacts { id: facts; channelId: view.channelId }

    Item {
        anchors { left: parent.left; right: parent.right; top: parent.top
                  bottom: view.mobileBrowser ? mobileBar.top : bar.top }
        EmptyView {
            objectName: "groupBannedEmpty"
            anchors.centerIn: parent
            width: parent.width - 60
            size: "large"
            illustration: "Restrict"
            title: view.mobileBrowser ? Tr.groupBannedTitle : ""
            text: view.mobileBrowser ? "" : Tr.groupBannedTitle
        }
    }

    // The desktop bottom bar.
    Rectangle {
        id: bar
        objectName: "groupBannedBar"
        visible: !view.mobileBrowser
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        color: "transparent"
        Rectangle { width: parent.width; height: 1; color: view.colors.line01 }
        Row {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 32)
            spacing: 0
            KvlIcon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF224
                size: 16
                color: view.colors.redSecondary
            }
            Item { width: 4; height: 1 }
            Text {
                objectName: "groupBannedExplanation"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, bar.width - 32 - 20 - 16 - action.width)
                text: Tr.groupBannedExplanation
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: view.colors.redSecondary
            }
            Item { width: 16; height: 1 }
            AppFilledButton {
                id: action
                objectName: "groupBannedAction"
                anchors.verticalCenter: parent.verticalCenter
                variant: ButtonStyle.FilledVariant.Dangerous
                size: ButtonStyle.ButtonSize.Small
                label: facts.isOwner ? Tr.dmMenuDisbandGroup : Tr.dmMenuExitGroup
                // One action for both labels: the flow asks an owner to disband and a member to leave.
                pressHandler: () => facts.quitOrDisband(true)
            }
        }
    }

    // The phone browser's bar: the explanation beside the button, above the bottom safe area.
    Rectangle {
        id: mobileBar
        objectName: "groupBannedMobileBar"
        visible: view.mobileBrowser
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? Math.max(mobileText.implicitHeight, mobileAction.height) + 16 + Math.max(16, view.bottomSafeArea) : 0
        color: view.colors.background01
        Rectangle { width: parent.width; height: 0.33; color: view.colors.line01 }
        Text {
            id: mobileText
            objectName: "groupBannedMobileExplanation"
            anchors { left: parent.left; leftMargin: 16; right: mobileAction.left; rightMargin: 10; top: parent.top; topMargin: 16 }
            text: Tr.groupBannedExplanation
            wrapMode: Text.Wrap
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: view.colors.redSecondary
        }
        AppFilledButton {
            id: mobileAction
            objectName: "groupBannedMobileAction"
            anchors { right: parent.right; rightMargin: 16; top: parent.top; topMargin: 16 }
            variant: ButtonStyle.FilledVariant.Dangerous
            size: ButtonStyle.ButtonSize.Small
            label: facts.isOwner ? Tr.dmMenuDisbandGroup : Tr.dmMenuExitGroup
            pressHandler: () => facts.quitOrDisband(true)
        }
    }
}
