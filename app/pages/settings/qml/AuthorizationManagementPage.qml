// The applications authorised on the account. On the desktop the detail takes the list's place in the same
// panel; on the phone the list is a page of its own and the detail is pushed over it.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Rectangle {
    color: Theme.tokens.colors.background01
    id: page
    objectName: "authorizationManagementPage"
    property QtObject dialogModel: null
    property bool desktop: appsModel.landscape
    // The desktop's shown application; empty while the list shows.
    property string selectedAppId: ""
    property var selectedApp: ({})

    AuthorizedAppsModel {
        id: appsModel
        objectName: "authorizedApps"
        onRevoked: (appId) => { if (page.desktop) page.backToList() }
    }
    function backToList() {
        selectedAppId = ""
        selectedApp = ({})
        appsModel.restart()
    }

    // Opened as a page of its own rather than inside the settings dialog: a bar to leave it.
    Item {
        id: pageBar
        visible: page.desktop && page.dialogModel === null
        width: parent.width
        height: visible ? 48 : 0
        AppTextButton {
            objectName: "backButton"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            label: "‹"
            pressHandler: () => DialogHost.popRoute(page)
        }
    }
    Loader {
        anchors { top: pageBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        active: page.desktop
        sourceComponent: Item {
            AuthorizationListContent {
                visible: page.selectedAppId === ""
                x: Math.max(32, (parent.width - 764) / 2)
                y: 20
                width: Math.min(764, parent.width - 64)
                height: parent.height - 20
                apps: appsModel
                desktop: true
                onSelected: (appId) => {
                    page.selectedApp = appsModel.application(appId)
                    page.selectedAppId = appId
                }
            }
            Loader {
                anchors.fill: parent
                active: page.selectedAppId !== ""
                sourceComponent: AuthorizationDetailBody {
                    objectName: "authDetail"
                    app: page.selectedApp
                    apps: appsModel
                    desktop: true
                    onBack: page.backToList()
                }
            }
        }
    }
    Loader {
        anchors.fill: parent
        active: !page.desktop
        sourceComponent: SettingsScaffold {
            title: Tr.authorizationManagement
            AuthorizationListContent {
                width: parent.width
                height: page.height - 120
                apps: appsModel
                desktop: false
                onSelected: (appId) => appsModel.openDetail(appId)
            }
        }
    }
}
