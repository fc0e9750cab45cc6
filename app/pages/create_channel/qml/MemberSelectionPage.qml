// "Add member": the community's members without an overwrite in the channel (never the signed-in user),
// searched as one types; a tap gives the member an overwrite and opens its editor.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityMembers
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "memberSelectionPage"
    readonly property alias picker: picker
    readonly property alias list: candidates
    implicitWidth: 520
    implicitHeight: 640
    color: Theme.tokens.colors.background01

    ChannelMemberPicker { id: picker }
    MemberSearchList { id: candidates; mode: "transfer" }
    Component.onCompleted: {
        picker.open()
        candidates.communityId = picker.communityId
    }

    PageBar { id: bar; title: Tr.cpAddMember }
    UiSearch {
        id: search
        objectName: "memberPickerSearch"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16; topMargin: 0 }
        onChanged: (text) => candidates.keyword = text
        onSubmitted: candidates.refresh()
    }
    ListView {
        id: view
        objectName: "memberPickerList"
        anchors { top: search.bottom; topMargin: 8; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: candidates
        onAtYEndChanged: if (atYEnd && count > 0) candidates.loadMore()
        delegate: Item {
            id: row
            required property string userId
            required property string name
            required property string avatar
            readonly property bool offered: picker.excluded.indexOf(userId) < 0
            objectName: "pickMember_" + userId
            width: view.width
            height: offered ? 56 : 0
            visible: offered
            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                Avatar { url: row.avatar; size: 32 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.name
                    textFormat: Text.PlainText
                    font { family: Theme.controls.fontFamily; pixelSize: 16 }
                    color: Theme.tokens.colors.text01
                }
            }
            KvlIcon {
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                codePoint: 0xF1DC
                size: 16
                color: Theme.tokens.colors.icon03
            }
            TapHandler { onTapped: picker.pick(row.userId, row.name) }
        }
    }
}
