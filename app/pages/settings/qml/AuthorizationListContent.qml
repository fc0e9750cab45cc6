// The searchable, paged list of authorised applications, in the desktop or the mobile look.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Item {
    id: content
    required property AuthorizedAppsModel apps
    property bool desktop: FormRules.desktopForm
    signal selected(string appId)

    Column {
        id: top
        width: parent.width
        Text {
            objectName: "authHeading"
            visible: content.desktop
            text: Tr.authorizationManagement
            textFormat: Text.PlainText
            bottomPadding: 20
            font.family: Theme.controls.fontFamily
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        UiSearch {
            id: search
            objectName: "authSearch"
            width: parent.width
            height: 40
            hintText: Tr.authSearch
            onChanged: (text) => content.apps.textChanged(text)
            onSubmitted: (text) => content.apps.submitted(text)
        }
        Item { width: 1; height: content.desktop ? 4 : 8 }
        Text {
            objectName: "authHint"
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.authHint
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
        }
        Item { width: 1; height: content.desktop ? 24 : 16 }
    }

    Item {
        anchors { top: top.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        LoadingWidget {
            objectName: "authLoading"
            anchors.fill: parent
            visible: content.apps.status === AuthorizedAppsModel.Loading
        }
        BadConnectionWidget {
            objectName: "authFailed"
            anchors.fill: parent
            visible: content.apps.status === AuthorizedAppsModel.Failed
            size: content.desktop ? "large" : "medium"
            reload: () => content.apps.refresh()
        }
        NoSearchResultsWidget {
            objectName: "authNoResults"
            anchors.fill: parent
            visible: content.apps.status === AuthorizedAppsModel.Loaded && content.apps.count === 0
                     && content.apps.hasKeyword
            message: Tr.authNoSearchResult
        }
        EmptyWidget {
            objectName: "authEmpty"
            anchors.fill: parent
            visible: content.apps.status === AuthorizedAppsModel.Loaded && content.apps.count === 0
                     && !content.apps.hasKeyword
            size: content.desktop ? "large" : "medium"
            text: Tr.authNoApps
        }
        ListView {
            id: list
            objectName: "authList"
            anchors.fill: parent
            visible: content.apps.status === AuthorizedAppsModel.Loaded && content.apps.count > 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: content.apps
            spacing: content.desktop ? 8 : 0
            // The next page is asked for as the end comes near.
            onAtYEndChanged: if (atYEnd && content.apps.hasMore && !content.apps.isLoadingMore
                                 && !content.apps.hasLoadMoreError) content.apps.loadMore()
            onCountChanged: if (atYEnd && content.apps.hasMore && !content.apps.isLoadingMore
                                && !content.apps.hasLoadMoreError) Qt.callLater(content.apps.loadMore)
            delegate: AuthorizationAppRow {
                required property int index
                width: list.width
                desktop: content.desktop
                last: index === list.count - 1
                onClicked: content.selected(appId)
            }
            footer: Item {
                width: list.width
                height: content.apps.isLoadingMore || content.apps.hasLoadMoreError ? 48 : 0
                LoadingIndicator {
                    anchors.centerIn: parent
                    width: 24; height: 24
                    visible: content.apps.isLoadingMore
                }
                AppTextButton {
                    objectName: "authReload"
                    anchors.centerIn: parent
                    visible: content.apps.hasLoadMoreError && !content.apps.isLoadingMore
                    label: Tr.authLoadReload
                    pressHandler: () => content.apps.loadMore()
                }
            }
        }
    }
}
