// The create sheet: friends in letter sections with a local search, the privacy switch and "Create". The
// creator counts as one member of the limit.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Chat.GroupChat

Item {
    id: page
    objectName: "createGroupChatPage"
    property var selectIds: []
    readonly property var colors: Theme.tokens.colors
    readonly property alias picker: picker
    implicitWidth: 480
    implicitHeight: 680

    GroupCreatePicker {
        id: picker
        selectIds: page.selectIds
    }

    SubtitleAppBar {
        id: bar
        objectName: "createGroupAppBar"
        y: 8
        width: parent.width
        title: Tr.createGroupTitle
        subtitle: picker.subtitle
        backgroundColor: "transparent"
        actions: [
            AppBarAction {
                custom: Component {
                    AppTextButton {
                        objectName: "createGroupCreate"
                        label: Tr.createGroupCreate
                        enabled: picker.selectedCount > 0
                        loading: picker.creating
                        pressHandler: () => picker.create()
                    }
                }
            }
        ]
    }

    Column {
        id: head
        anchors.top: bar.bottom
        width: parent.width
        spacing: 8
        SwitchListItem {
            objectName: "createGroupPrivacy"
            width: parent.width
            leadingIcon: 0xF124
            title: Tr.createGroupPrivacy
            value: picker.isPrivate
            changeHandler: function(on) { picker.isPrivate = on }
        }
        Text {
            x: 16
            width: parent.width - 32
            wrapMode: Text.Wrap
            text: Tr.createGroupPrivacyNote
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: page.colors.text04
        }
        Rectangle {
            x: 16
            width: parent.width - 32
            height: 36
            radius: 8
            color: page.colors.fill02
            TextInput {
                id: search
                objectName: "createGroupSearch"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                verticalAlignment: TextInput.AlignVCenter
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: page.colors.text01
                clip: true
                onTextChanged: picker.onSearch(text)
            }
            Text {
                visible: search.text === ""
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                text: Tr.groupPickSearch
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: page.colors.text04
            }
        }
        Item { width: 1; height: 4 }
    }

    Item {
        id: body
        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true

        EmptyView {
            objectName: "createGroupEmpty"
            anchors.fill: parent
            size: "medium"
            visible: picker.searching ? picker.results.count === 0 : picker.friends.count === 0
            text: picker.searching ? Tr.createGroupNoResults : Tr.createGroupNoFriends
        }
        ListView {
            id: sections
            objectName: "createGroupFriends"
            anchors.fill: parent
            visible: !picker.searching && picker.friends.count > 0
            model: picker.friends
            reuseItems: true
            section.property: "tag"
            section.delegate: Text {
                required property string section
                objectName: "createGroupSection_" + section
                width: sections.width
                height: 28
                leftPadding: 16
                verticalAlignment: Text.AlignBottom
                text: section
                font.family: Theme.controls.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: page.colors.text04
            }
            delegate: FriendPickRow {
                required property string tag
                required property int index
                width: sections.width
                // A gap below the last row of each section.
                bottomGap: ListView.nextSection !== ListView.section ? 12 : 0
                onToggled: id => picker.toggle(id)
            }
        }
        ListView {
            id: results
            objectName: "createGroupResults"
            anchors.fill: parent
            visible: picker.searching && picker.results.count > 0
            model: picker.results
            delegate: FriendPickRow {
                required property int index
                width: results.width
                avatarSize: 32
                showDivider: index > 0
                dividerIndent: 56
                onToggled: id => picker.toggle(id)
            }
        }
    }
}
