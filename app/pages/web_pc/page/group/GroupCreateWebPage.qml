// The desktop dialog that creates a group chat: friends with a local search, then, once someone is ticked, the
// group's picture and name and the privacy switch. The creator counts as one member of the limit.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.Chat.GroupChat
import Korvella.WebPc.Components
import Korvella.Friend

Item {
    id: page
    objectName: "groupCreateWebPage"
    property var selectIds: []
    readonly property alias picker: picker
    readonly property alias form: form
    readonly property var colors: Theme.tokens.colors
    readonly property bool chosen: picker.selectedCount > 0
    signal closed()
    onClosed: DialogHost.popRoute(page)
    implicitWidth: dialog.implicitWidth
    implicitHeight: dialog.implicitHeight

    GroupCreatePicker {
        id: picker
        selectIds: page.selectIds
    }
    GroupCreateWebForm {
        id: form
        picker: picker
    }
    Component.onCompleted: {
        for (let p = page.parent; p; p = p.parent)
            if (p.objectName && p.objectName.indexOf("page_") === 0) { form.pageKey = p.pageKey; return }
    }

    GeneralDialog {
        id: dialog
        anchors.fill: parent
        cardWidth: 600
        maxHeight: 800
        title: ({ title: Tr.groupWebChooseFriend, subtitle: picker.subtitle })
        onClose: function() { page.closed() }
        child: Column {
            width: 552
            spacing: 12
            UiSearch {
                objectName: "groupWebSearch"
                width: parent.width
                hintText: Tr.groupWebSearchHint
                onChanged: (text) => picker.onSearch(text)
                onSubmitted: (text) => picker.onSearch(text)
            }
            Item {
                width: parent.width
                height: page.chosen ? 300 : 420
                clip: true
                NoSearchResultsWidget {
                    objectName: "groupWebNoResults"
                    anchors.fill: parent
                    visible: picker.searching && picker.results.count === 0
                    message: Tr.groupWebNoResults
                }
                EmptyWidget {
                    objectName: "groupWebNoFriends"
                    anchors.fill: parent
                    visible: !picker.searching && picker.friends.count === 0
                    size: "large"
                    text: Tr.createGroupNoFriends
                }
                ListView {
                    id: list
                    objectName: "groupWebFriends"
                    anchors.fill: parent
                    visible: count > 0
                    model: picker.searching ? picker.results : picker.friends
                    boundsBehavior: Flickable.StopAtBounds
                    reuseItems: true
                    delegate: FriendPickRow {
                        required property int index
                        width: list.width
                        avatarSize: 36
                        onToggled: id => picker.toggle(id)
                        activeFocusOnTab: true
                        Keys.onReturnPressed: picker.toggle(userId)
                        Keys.onSpacePressed: picker.toggle(userId)
                    }
                }
            }
            Rectangle { width: parent.width; height: 1; color: page.colors.line03 }
            Row {
                objectName: "groupWebIdentity"
                visible: page.chosen
                width: parent.width
                spacing: 12
                WebAvatarEditButton {
                    id: avatarButton
                    objectName: "groupWebAvatar"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 44
                    onTap: () => form.pickAvatar()
                    Image {
                        objectName: "groupWebAvatarPicked"
                        anchors.fill: parent
                        visible: form.avatarFile !== ""
                        source: form.avatarFile === "" ? "" : (form.avatarFile.indexOf(":") > 1 ? form.avatarFile : "file://" + form.avatarFile)
                        fillMode: Image.PreserveAspectCrop
                        layer.enabled: true
                    }
                    KvlIcon {
                        anchors.centerIn: parent
                        visible: form.avatarFile === ""
                        codePoint: 0xF2CC
                        size: 20
                        color: page.colors.icon03
                    }
                }
                PowerForm {
                    width: parent.width - avatarButton.width - 12
                    implicitHeight: nameField.implicitHeight
                    anchors.verticalCenter: parent.verticalCenter
                    InputField {
                        id: nameField
                        objectName: "groupWebName"
                        width: parent.width
                        name: "nickname"
                        hintText: Tr.groupWebNameHint
                        onChanged: (text) => form.name = text
                    }
                }
            }
            SwitchListItem {
                objectName: "groupWebPrivacy"
                visible: page.chosen
                width: parent.width
                title: Tr.createGroupPrivacy
                subtitle: Tr.createGroupPrivacyNote
                maxLines: 2
                value: picker.isPrivate
                changeHandler: function(on) { picker.isPrivate = on }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                AppFilledButton {
                    objectName: "groupWebCreate"
                    width: 180
                    label: Tr.dmOverviewCreateGroupChat
                    enabled: page.chosen && !form.submitting
                    loading: form.submitting
                    pressHandler: () => form.submit()
                }
                AppOutlinedButton {
                    objectName: "groupWebCancel"
                    width: 180
                    label: Tr.friendCancel
                    pressHandler: function() { page.closed() }
                }
            }
        }
    }
}
