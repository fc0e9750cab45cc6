// The members who do not hold a role yet, searched by the service after a pause in typing (300 ms) or at once on
// submit, each row ticked while picked. The picks live in `list`; the caller adds them.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Roles

Column {
    id: selector
    property string communityId: ""
    property string roleId: ""
    property real listHeight: 360
    property color rowColor: Theme.tokens.colors.background03
    // Shown between the search and the list when set.
    property string listLabel: ""
    readonly property alias list: candidates
    spacing: 12

    // The role is left out before the first search goes out.
    RoleMemberList { id: candidates }
    Component.onCompleted: {
        candidates.excludeRole = selector.roleId
        candidates.communityId = selector.communityId
    }
    Timer { id: pause; interval: 300; onTriggered: candidates.keyword = search.text.trim() }

    UiSearch {
        id: search
        objectName: "roleMemberSelectorSearch"
        width: parent.width
        hintText: Tr.rmSearch
        onTextChanged: pause.restart()
        onSubmitted: (text) => { pause.stop(); candidates.keyword = text }
    }
    Text {
        visible: selector.listLabel !== ""
        text: selector.listLabel
        font { family: Theme.controls.fontFamily; pixelSize: 13; weight: Font.Medium }
        color: Theme.tokens.colors.text02
    }
    Item {
        width: parent.width
        height: selector.listHeight
        // One card behind the rows, as tall as they are.
        Rectangle {
            width: parent.width
            height: Math.min(rows.contentHeight, parent.height)
            radius: 14
            color: selector.rowColor
        }
        ListView {
            id: rows
            objectName: "roleMemberCandidates"
            anchors.fill: parent
            clip: true
            model: candidates
            onAtYEndChanged: if (atYEnd && count > 0) candidates.loadMore()
            delegate: Rectangle {
                required property int index
                required property string name
                required property string avatar
                required property bool selected
                objectName: "candidate_" + name
                width: rows.width
                height: 56
                color: "transparent"
                Avatar { x: 16; anchors.verticalCenter: parent.verticalCenter; url: avatar; size: 32 }
                Text {
                    x: 56
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 110
                    elide: Text.ElideRight
                    text: name
                    font { family: Theme.controls.fontFamily; pixelSize: 14 }
                    color: Theme.tokens.colors.text01
                }
                AppCheckbox {
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    value: selected
                    enabled: false
                }
                MouseArea { anchors.fill: parent; onClicked: candidates.toggle(index) }
            }
        }
        Text {
            anchors.centerIn: parent
            visible: candidates.loaded && candidates.count === 0
            text: Tr.rmNoneFound
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: Theme.tokens.colors.text03
        }
        LoadingWidget { anchors.centerIn: parent; visible: !candidates.loaded }
    }
}
