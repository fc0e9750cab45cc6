// "Already Added": every app the community added, narrowed as one types by name (letter case aside). A row
// opens the bot's profile; the market reloads the added apps when the card closes.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Robot

Item {
    id: sheet
    objectName: "robotMarketViewAllSheet"
    property string communityId: ""
    property string filter: ""
    // Opens the profile card of an app; the page that opened the sheet shows it.
    property var openProfile: null
    readonly property var apps: { market.count; market.addedCount; return market.addedApps(filter) }
    width: parent ? parent.width : 360
    height: 650

    AppMarketModel { id: market; watchOnly: true; communityId: sheet.communityId }

    UiSearch {
        id: search
        objectName: "viewAllSearch"
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 16; topMargin: 8 }
        hintText: Tr.rbAppName
        onChanged: (text) => sheet.filter = text
    }
    ListView {
        id: list
        objectName: "viewAllList"
        anchors { top: search.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom
                  leftMargin: 16; rightMargin: 16 }
        clip: true
        spacing: 8
        visible: sheet.apps.length > 0
        model: sheet.apps
        delegate: AppStoreAddedItem {
            required property var modelData
            width: list.width
            app: modelData
            onTapped: if (sheet.openProfile) sheet.openProfile(modelData.appId, market)
        }
    }
    EmptyView {
        objectName: "viewAllEmpty"
        anchors.centerIn: parent
        visible: sheet.apps.length === 0
        size: "large"
        illustration: "Search"
        text: Tr.wpiNotFound
    }
}
