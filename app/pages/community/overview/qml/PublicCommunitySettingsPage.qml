// "Community Open Settings" as a page: the settings widget in a scrolling column.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CommunityOverview

Rectangle {
    id: page
    objectName: "publicCommunitySettingsPage"
    property string communityId: ""
    readonly property alias model: settings.model
    color: Theme.tokens.colors.background02

    Component.onCompleted: {
        if (communityId.length > 0) settings.communityId = communityId
        else settings.model.openLocation()
    }

    SubtitleAppBar {
        id: bar
        objectName: "openSettingsAppBar"
        width: parent.width
        title: Tr.coOpenTitle
        backgroundColor: "transparent"
        leading: Component { ConditionalBackButton { unchanged: true } }
    }
    Flickable {
        objectName: "openSettingsScroll"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: settings.implicitHeight + 32
        clip: true
        PublicCommunitySettingsWidget {
            id: settings
            x: 16
            width: parent.width - 32
        }
    }
}
