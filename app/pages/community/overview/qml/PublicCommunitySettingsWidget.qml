// The open settings of one community: each switch saves its flag bits at once and shows the stored record;
// a verified community also gets its exclusive invitation code. Shown by the phone page and the desktop
// settings dialog alike; nothing while the community is absent.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityOverview

Column {
    id: root
    objectName: "publicCommunitySettingsWidget"
    property alias communityId: open.communityId
    readonly property alias model: open
    visible: open.found
    spacing: 16

    PublicSettingsForm { id: open }

    component Caption: Text {
        width: parent ? parent.width - 32 : 0
        x: 16
        wrapMode: Text.Wrap
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }

    FormSection {
        width: root.width
        SwitchListItem {
            objectName: "privacySwitch"
            title: Tr.coPrivacy
            subtitle: Tr.coPrivacyText
            maxLines: 4
            defaultHeight: false
            value: open.privacy
            changeHandler: (on) => open.setPrivacy(on)
        }
        SwitchListItem {
            objectName: "directMessagesSwitch"
            title: Tr.coDirectMessages
            subtitle: Tr.coDirectMessagesText
            maxLines: 4
            defaultHeight: false
            value: open.directMessages
            disabled: open.privacy
            changeHandler: (on) => open.setDirectMessages(on)
        }
    }

    FormSection {
        id: codeSection
        objectName: "exclusiveCodeSection"
        width: root.width
        visible: open.verified
        SwitchListItem {
            objectName: "exclusiveSwitch"
            title: Tr.coCustomCode
            value: open.exclusiveInvite
            disabled: open.saving
            changeHandler: (on) => { if (!on) code.editor.focus = false; open.setExclusiveInvite(on); code.text = open.savedCode }
        }
        Column {
            width: parent.width
            padding: 16
            spacing: 8
            opacity: open.exclusiveInvite ? 1 : 0.38
            enabled: open.exclusiveInvite && !open.saving
            readonly property var state: open.codeState(code.text)
            Row {
                width: parent.width - 32
                spacing: 8
                Rectangle {
                    width: parent.width - saveCode.width - 8
                    height: 40
                    radius: 8
                    color: Theme.tokens.colors.fill04
                    Text {
                        id: slash
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: "/"
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text03
                    }
                    TextInput {
                        id: code
                        objectName: "exclusiveCodeField"
                        readonly property alias editor: code
                        anchors { left: slash.right; leftMargin: 4; right: parent.right; rightMargin: 12
                                  verticalCenter: parent.verticalCenter }
                        text: open.savedCode
                        maximumLength: 32
                        font { family: Theme.controls.fontFamily; pixelSize: 14 }
                        color: Theme.tokens.colors.text01
                        onTextEdited: { const n = open.normalizeCode(text); if (n !== text) text = n }
                        Text {
                            visible: code.text.length === 0
                            text: Tr.coLink
                            font: code.font
                            color: Theme.tokens.colors.text04
                        }
                    }
                }
                AppLinkButton {
                    id: saveCode
                    objectName: "exclusiveCodeSave"
                    anchors.verticalCenter: parent.verticalCenter
                    label: Tr.coSave
                    enabled: parent.parent.state.canSave
                    pressHandler: () => { code.focus = false; open.saveCode(code.text) }
                }
            }
            Text {
                objectName: "exclusiveCodeError"
                visible: parent.state.showError
                width: parent.width - 32
                wrapMode: Text.Wrap
                text: Tr.coCodeError
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.schemesError
            }
            Text {
                visible: !parent.state.showError
                width: parent.width - 32
                wrapMode: Text.Wrap
                text: Tr.coCodeHintVerified + "\n" + Tr.coCodeHintRule
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
        }
    }

    FormSection {
        width: root.width
        SwitchListItem {
            objectName: "publicSwitch"
            title: Tr.coPublic
            subtitle: Tr.coPublicText
            maxLines: 6
            defaultHeight: false
            value: open.isPublic
            changeHandler: (on) => open.setPublic(on)
        }
        SwitchListItem {
            objectName: "circlesSwitch"
            title: Tr.coPublicCircles
            subtitle: Tr.coPublicCirclesText
            maxLines: 7
            defaultHeight: false
            value: open.circles
            disabled: !open.isPublic
            changeHandler: (on) => open.setCircles(on)
        }
        SwitchListItem {
            objectName: "embedSwitch"
            title: Tr.coEmbed
            subtitle: Tr.coEmbedText
            maxLines: 4
            defaultHeight: false
            value: open.embed
            disabled: !open.isPublic
            changeHandler: (on) => open.setEmbed(on)
        }
        Column {
            objectName: "embedBlock"
            width: parent.width
            padding: 16
            spacing: 8
            opacity: open.isPublic ? 1 : 0.38
            Text {
                text: Tr.coEmbedCaption
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text01
            }
            Rectangle {
                width: parent.width - 32
                height: 40
                radius: 8
                color: Theme.tokens.colors.fill04
                Text {
                    objectName: "embedAddress"
                    anchors { left: parent.left; leftMargin: 12; right: copy.left; rightMargin: 8
                              verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    text: open.embedUrl
                    font { family: Theme.controls.fontFamily; pixelSize: 13 }
                    color: Theme.tokens.colors.text02
                }
                KvlIcon {
                    id: copy
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    codePoint: 62048
                    size: 16
                    color: Theme.tokens.colors.icon02
                    MouseArea { objectName: "embedCopy"; anchors.fill: parent; anchors.margins: -8; onClicked: open.copyEmbedUrl() }
                }
            }
            Text {
                width: parent.width - 32
                wrapMode: Text.Wrap
                text: Tr.coEmbedNote
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
        }
        ListItemWithChevron {
            objectName: "channelsRow"
            opacity: open.isPublic ? 1 : 0.38
            title: Tr.coChannels
            subtitle: Tr.coChannelsText
            trailingText: Tr.coChannelsCount(String(open.publicChannels))
            tapHandler: () => open.openChannels()
        }
    }
}
