// The own posts' community filter: "All communities", then the user's communities in the user's order; a choice
// closes the sheet with its value ("" for all), a dismissal closes it with none.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: sheet
    objectName: "circleCommunitiesSheet"
    // The current filter: "" for all communities.
    property string current: ""
    property var communities: []
    signal chosen(string communityId)
    width: parent ? parent.width : 390
    implicitHeight: communities.length === 0 ? 320 : rows.implicitHeight + 12

    EmptyWidget {
        objectName: "circleCommunitiesEmpty"
        anchors.fill: parent
        visible: sheet.communities.length === 0
        size: "large"
        text: Tr.circleMyNoCommunities
    }
    RadioGroup {
        id: rows
        visible: sheet.communities.length > 0
        width: sheet.width
        groupValue: sheet.current
        changeHandler: (v) => sheet.chosen(v)
        Column {
            width: rows.width
            RadioListItem {
                objectName: "circleCommunityAll"
                width: parent.width
                value: ""
                title: Tr.circleMyAllCommunities
                leadingIcon: 0xF2E0
            }
            Repeater {
                model: sheet.communities
                RadioListItem {
                    required property var modelData
                    objectName: "circleCommunity_" + modelData.name
                    width: parent.width
                    value: modelData.communityId
                    title: modelData.name
                    leading: Component {
                        CommunityIcon { icon: modelData.icon; name: modelData.name; size: 32; radius: 8 }
                    }
                }
            }
        }
    }
}
