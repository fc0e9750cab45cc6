// The phone's page of one authorised application, found among the loaded ones by its route's id.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Rectangle {
    id: page
    objectName: "authorizationDetailPage"
    color: Theme.tokens.colors.background01
    readonly property string appId: appsModel.routeAppId()
    readonly property var app: appsModel.status === AuthorizedAppsModel.Loaded && appsModel.count >= 0 ? appsModel.application(appId) : ({})
    readonly property bool found: app.appId !== undefined

    AuthorizedAppsModel {
        id: appsModel
        onRevoked: DialogHost.popRoute(page)
    }
    SettingsScaffold {
        anchors.fill: parent
        title: page.found ? page.app.name : Tr.authorizationManagement
    }
    Item {
        anchors { fill: parent; topMargin: Theme.controls.appBarToolbarHeight }
        LoadingWidget { anchors.fill: parent; visible: appsModel.status === AuthorizedAppsModel.Loading }
        BadConnectionWidget {
            anchors.fill: parent
            visible: appsModel.status === AuthorizedAppsModel.Failed
            reload: () => appsModel.refresh()
        }
        EmptyWidget {
            objectName: "authDetailMissing"
            anchors.fill: parent
            visible: appsModel.status === AuthorizedAppsModel.Loaded && !page.found
            text: Tr.authNoApps
        }
        Loader {
            anchors.fill: parent
            active: page.found
            sourceComponent: AuthorizationDetailBody { app: page.app; apps: appsModel; desktop: false }
        }
    }
}
