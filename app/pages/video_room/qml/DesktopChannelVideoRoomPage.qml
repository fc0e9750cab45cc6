// A voice channel in the desktop chat pane: who is in its call with "Join Voice" while the user is not, the call
// scene once the current call is this channel; the members of the call at the right when asked for.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.VideoRoom

Rectangle {
    id: page
    objectName: "desktopChannelVideoRoomPage"
    property string channelId
    // The panel beside the call: the voice channel member list of the home shell (absent where not linked).
    property url memberListSource: "qrc:/qt-project.org/imports/Korvella/Home/MemberList/VoiceChannelMemberList.qml"
    property bool panelState: false
    readonly property alias model: pageModel
    readonly property bool hasAttendees: pageModel.attendeeCount > 0
    readonly property bool panelShown: hasAttendees && panelState
    color: Theme.tokens.colors.background02

    DesktopChannelVideoRoomPageModel { id: pageModel; channelId: page.channelId }

    component MemberToggle: KvlTooltip {
        visible: page.hasAttendees
        message: page.panelShown ? Tr.homeHideMemberList : Tr.homeExpandMemberList
        AppIconButton3 {
            id: toggle
            objectName: "memberToggle"
            size: ButtonStyle.ButtonSize.Small
            variant: ButtonStyle.IconButtonVariant.Standard
            glyph: page.panelShown ? 0xF133 : 0xF160
            pressHandler: () => { page.panelState = !page.panelState }
        }
    }

    Item {
        anchors.fill: parent
        visible: pageModel.isVoice

        WindowPageHeader {
            id: header
            objectName: "voicePageHeader"
            visible: !pageModel.inCall
            width: parent.width
            height: visible ? 54 : 0
            padding: Qt.rect(16, 0, 16, 0)
            leadingSpacing: 8
            leading: ChannelIcon { channelId: page.channelId; type: 1; size: 20 }
            title: RealtimeChannelName { channelId: page.channelId; font.pixelSize: 16; font.weight: Font.DemiBold }
            actions: [ Component { MemberToggle {} } ]
        }
        Rectangle {
            id: divider
            visible: !pageModel.inCall
            anchors.top: header.bottom
            width: parent.width
            height: visible ? 1 : 0
            color: Theme.tokens.colors.line04
        }

        Item {
            id: main
            anchors { left: parent.left; right: panel.left; top: divider.bottom; bottom: parent.bottom }

            Flickable {
                objectName: "voicePreview"
                anchors.fill: parent
                visible: !pageModel.inCall && page.hasAttendees
                contentHeight: Math.max(height, previewColumn.implicitHeight + 48)
                clip: true
                Item {
                    objectName: "voicePreviewBox"
                    width: pageModel.contentWidth
                    height: Math.max(main.height, previewColumn.implicitHeight + 48)
                    anchors.horizontalCenter: parent.horizontalCenter
                    Column {
                        id: previewColumn
                        width: parent.width
                        anchors.centerIn: parent
                        spacing: 24
                        // Centred rows of 280 x 158 cards, 8 apart.
                        Column {
                            id: cardRows
                            objectName: "voiceCards"
                            readonly property int perRow: Math.max(1, Math.floor((parent.width + 8) / 288))
                            readonly property var cards: pageModel.cards
                            readonly property int count: cards.length
                            spacing: 8
                            anchors.horizontalCenter: parent.horizontalCenter
                            Repeater {
                                model: Math.ceil(cardRows.count / cardRows.perRow)
                                delegate: Row {
                                    id: cardRow
                                    required property int index
                                    spacing: 8
                                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                                    Repeater {
                                        model: cardRows.cards.slice(cardRow.index * cardRows.perRow,
                                                                    (cardRow.index + 1) * cardRows.perRow)
                                        delegate: MemberPreviewCard {
                                            objectName: "voiceCard_" + modelData.userId
                                            required property var modelData
                                            width: 280
                                            height: 158
                                            barMargin: 12
                                            userId: modelData.userId
                                            microphoneOn: modelData.microphoneOn
                                            HoverHandler { cursorShape: Qt.PointingHandCursor }
                                        }
                                    }
                                }
                            }
                        }
                        Text {
                            objectName: "voiceMembersCount"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: Tr.callVoiceMembersCount(pageModel.attendeeCount)
                            font.family: Theme.controls.fontFamily
                            font.pixelSize: 14
                            color: Theme.tokens.colors.text02
                        }
                        JoinButton { anchors.horizontalCenter: parent.horizontalCenter }
                    }
                }
            }

            Column {
                objectName: "voiceEmptyView"
                visible: !pageModel.inCall && !page.hasAttendees
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 16
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    sourceSize: Qt.size(160, 160)
                    source: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/"
                            + (Theme.dark ? "Alone_Usable_Dark" : "Alone_Usable_Light") + ".svg"
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Tr.callVoiceChannelEmpty
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text02
                }
                JoinButton { anchors.horizontalCenter: parent.horizontalCenter }
            }

            Loader {
                objectName: "voiceSceneLoader"
                anchors.fill: parent
                active: pageModel.inCall
                sourceComponent: Item {
                    DesktopVideoRoomSceneWidget { anchors.fill: parent; channelId: page.channelId }
                    MemberToggle {
                        Theme.mode: Theme.Dark
                        anchors { top: parent.top; right: parent.right; margins: 8 }
                    }
                }
            }
        }

        Rectangle {
            id: panel
            objectName: "voiceMemberPanel"
            anchors { right: parent.right; top: divider.bottom; bottom: parent.bottom }
            width: page.panelShown ? 310 : 0
            visible: page.panelShown
            Theme.mode: pageModel.inCall ? Theme.Dark : Theme.Inherit
            color: Theme.tokens.colors.background02
            Rectangle { width: 1; height: parent.height; color: Theme.tokens.colors.line04 }
            Loader {
                anchors { fill: parent; leftMargin: 1 }
                active: page.panelShown
                Component.onCompleted: setSource(page.memberListSource, { channelId: page.channelId, communityId: pageModel.communityId })
            }
        }
    }

    component JoinButton: AppFilledButton {
        objectName: "joinVoice"
        size: ButtonStyle.ButtonSize.ExtraLarge
        label: Tr.callJoinVoice
        pressHandler: function() { pageModel.join() }
    }
}
