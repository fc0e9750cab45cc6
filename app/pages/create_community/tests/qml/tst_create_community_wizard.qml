import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.CreateCommunity
import Korvella.CreateCommunityTest

Item {
    id: root
    width: 520
    height: 760

    Component {
        id: dialogComponent
        CreateCommunityWizardDialog { }
    }

    Component {
        id: previewComponent
        PreviewTemplateCommunityPage { }
    }

    // The slot the route view shows a screen in: a page of the router's stack under its key.
    Component {
        id: slotComponent
        Item {
            id: slot
            property string pageKey
            property Component screen
            readonly property Item page: loader.item
            objectName: "page_" + pageKey
            width: 480
            height: 700
            Loader { id: loader; anchors.fill: parent; sourceComponent: slot.screen }
        }
    }
    Component { id: sizeScreen; CommunitySizePage { } }
    Component { id: createScreen; CreateYourOwnCommunityPage { } }
    Component { id: inviteScreen; InitializeInvitationPage { } }

    KorvellaTestCase {
        name: "CreateCommunityRoutes"
        when: windowShown

        // The route on top of the stack shown as its own page, laid out before anything is pressed.
        function show(screen) {
            const slot = createTemporaryObject(slotComponent, root, { pageKey: CreateTest.topPageKey(), screen: screen })
            verify(slot)
            tryVerify(() => slot.page !== null && slot.page.route.routed, 10000, CreateTest.location())
            waitForRendering(slot)
            return slot.page
        }
        function open(location, screen) {
            CreateTest.push(location)
            return show(screen)
        }

        function test_theSizeRouteReadsItsPairAndCreatesFromTheChosenId_data() {
            return [
                { tag: "club", row: "clubCommunityRow", id: "2" },
                { tag: "friend", row: "friendCommunityRow", id: "7" },
                { tag: "skip", row: "skipQuestion", id: "7" }
            ]
        }
        function test_theSizeRouteReadsItsPairAndCreatesFromTheChosenId(data) {
            CreateTest.reset(false)
            CreateTest.goHome()
            const page = open("/community-size?f-template=2&c-template=7", sizeScreen)
            compare(page.route.firstId, "2")
            compare(page.route.secondId, "7")
            verify(!findChild(page, "sizeBack").visible, "no step to go back to")
            mouseClick(findChild(page, data.row))
            const want = "/create-community-wizard/create-you-own?template=" + data.id
            tryVerify(() => CreateTest.location() === want, 10000, CreateTest.location())
        }

        // A page of its own: the app bar's back arrow instead of the dialog's controls, and the community to be,
        // redrawn as the name is typed.
        function test_theCreateRoutePreviewsTheNameAsItIsTyped() {
            CreateTest.reset(false)
            CreateTest.goHome()
            const page = open("/create-community-wizard/create-you-own?template=2", createScreen)
            verify(findChild(page, "wizardAppBar").visible)
            verify(findChild(page, "wizardBack").visible)
            const preview = findChild(page, "createPreview")
            verify(preview)
            compare(preview.templateId, 2)
            tryVerify(() => preview.channels.entries.length > 0, 10000, "the template's channels")
            const shown = findChild(preview, "templateName")
            compare(shown.text, "Ada's Community")
            const field = findChild(page, "communityNameField")
            field.editor.selectAll()
            field.editor.forceActiveFocus()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_H)
            keyClick(Qt.Key_I)
            tryCompare(shown, "text", "hi", 10000)
            // Scrolled to its end, the mock-up shows down to its last channel: nothing of it lies past the scroll.
            const scroll = findChild(page, "createScroll")
            const mock = findChild(page, "createPreview")
            tryVerify(() => {
                scroll.contentY = Math.max(0, scroll.contentHeight - scroll.height)
                const labels = []
                const walk = (item) => {
                    for (let i = 0; i < item.children.length; ++i) {
                        if (item.children[i].objectName === "templateChannel") labels.push(item.children[i])
                        walk(item.children[i])
                    }
                }
                walk(mock)
                const bottoms = labels.map((l) => l.mapToItem(scroll, 0, l.height).y)
                // Laid out: each channel on its own line.
                if (labels.length === 0 || new Set(bottoms).size !== labels.length) return false
                return Math.max(...bottoms) <= scroll.height
            }, 10000, "the last channel within the scroll")
            waitForRendering(page)
            let saved = false
            verify(page.grabToImage((r) => { saved = r.saveToFile(CreateTest.path("create_community_create_route.png")) }))
            tryVerify(() => saved, 10000)
        }

        // The create route sends its template, then the invitation route takes over and is left by "Finish" only.
        function test_theCreateRouteOpensTheInvitationThatOnlyFinishLeaves() {
            CreateTest.reset(false)
            CreateTest.goHome()
            const create = open("/create-community-wizard/create-you-own?template=2", createScreen)
            compare(create.templateId, "2")
            verify(!findChild(create, "createBack").visible)
            mouseClick(findChild(create, "createCommunityButton"))
            tryVerify(() => CreateTest.location().indexOf("/Initialize-invitation-page?channel-id=") === 0, 10000,
                      CreateTest.location())
            compare(JSON.parse(CreateTest.creations()[0]).template_id, "2")
            const invitation = CreateTest.location()
            const page = show(inviteScreen)
            verify(page.communityId.length > 0)
            compare("/Initialize-invitation-page?channel-id=" + page.channelId, invitation)
            verify(!findChild(page, "wizardClose").visible)
            verify(findChild(page, "invitationFinish").visible)
            page.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Back)
            compare(CreateTest.location(), invitation, "the back key stays")
            waitForRendering(page)
            let saved = false
            verify(page.grabToImage((r) => { saved = r.saveToFile(CreateTest.path("create_community_invite_route.png")) }))
            tryVerify(() => saved, 10000)
            CreateTest.setHomeTab(2)
            mouseClick(findChild(page, "invitationFinish"))
            const channel = "/channels/" + page.communityId + "/" + page.channelId
            tryVerify(() => CreateTest.location() === channel, 10000, CreateTest.location())
            compare(CreateTest.homeTab(), 0, "the home's first tab")
        }
    }

    KorvellaTestCase {
        name: "CreateCommunityWizardDialog"
        when: windowShown

        function make(dark) {
            CreateTest.reset(false)
            const d = createTemporaryObject(dialogComponent, root)
            verify(d)
            if (dark) d.Theme.mode = Theme.Dark
            waitForRendering(d)
            return d
        }
        // The dialog has come to rest at the step's height with the pager on its page.
        function settled(d, height, page) {
            tryVerify(() => d.height === height && d.pager.x === -page * 480, 10000,
                      "height " + d.height + ", pager " + d.pager.x)
        }
        // A row once its step has stopped sliding, pressed once.
        function tap(d, name) {
            let item = null
            tryVerify(() => { item = findChild(d, name); return item !== null && item.visible }, 10000, name)
            let last = NaN
            tryVerify(() => { const x = item.mapToItem(root, 0, 0).x; const still = x === last; last = x; return still }, 10000)
            mouseClick(item)
        }
        function shoot(d, name) {
            waitForRendering(d)
            let saved = false
            verify(d.grabToImage((r) => { saved = r.saveToFile(CreateTest.path(name + ".png")) }))
            tryVerify(() => saved, 10000, name)
        }

        function test_everyStepInLightAndDark_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }
        function test_everyStepInLightAndDark(data) {
            const d = make(data.dark)
            settled(d, 590, 0)
            shoot(d, "create_community_template_" + data.tag)
            tap(d, "templateRow1")
            settled(d, 404, 1)
            shoot(d, "create_community_size_" + data.tag)
            tap(d, "clubCommunityRow")
            settled(d, 492, 2)
            compare(d.wizard.templateId, "2")
            shoot(d, "create_community_create_" + data.tag)
            tap(d, "createBack")
            settled(d, 404, 1)
            tap(d, "sizeBack")
            settled(d, 590, 0)
            tap(d, "joinCommunityButton")
            settled(d, 386, 1)
            verify(findChild(d, "joinExistingCommunityPage"))
            verify(!findChild(d, "communitySizePage"), "the size page is not among the pages while joining")
            shoot(d, "create_community_join_" + data.tag)
        }

        function test_backAndAnotherRowShowsTheNewPair() {
            const d = make(false)
            tap(d, "templateRow1")
            settled(d, 404, 1)
            tap(d, "sizeBack")
            settled(d, 590, 0)
            tap(d, "templateRow4")
            settled(d, 404, 1)
            compare([d.wizard.firstId, d.wizard.secondId], ["5", "10"])
            tap(d, "skipQuestion")
            settled(d, 492, 2)
            compare(d.wizard.templateId, "10")
        }

        function test_anUntouchedFormCreatesAndOpensTheInvitation_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }
        function test_anUntouchedFormCreatesAndOpensTheInvitation(data) {
            const d = make(data.dark)
            tap(d, "templateRow1")
            settled(d, 404, 1)
            tap(d, "friendCommunityRow")
            settled(d, 492, 2)
            const create = findChild(d, "createYourOwnCommunityPage")
            tap(d, "createCommunityButton")
            mouseClick(findChild(d, "createCommunityButton"))  // a second press while it runs
            settled(d, 700, 3)
            compare(CreateTest.creations().length, 1)
            const body = JSON.parse(CreateTest.creations()[0])
            compare(body.template_id, "7")
            compare(body.icon, "")
            compare(body.name, create.model.defaultName)
            compare(body.name, "Ada's Community")
            verify(CreateTest.toasts().indexOf("Community creation successful") >= 0, CreateTest.toasts())
            verify(CreateTest.hasGuide(d.wizard.communityId))
            const page = findChild(d, "initializeInvitationPage")
            verify(page)
            compare(page.channelId, d.wizard.welcomeChannelId)
            verify(d.wizard.welcomeChannelId.length > 0)
            wait(0)
            shoot(d, "create_community_invite_" + data.tag)
        }

        function test_aRefusedCreationKeepsTheFormAndAddsNoGuide() {
            const d = make(false)
            CreateTest.reset(true)
            tap(d, "templateRow0")
            settled(d, 404, 1)
            tap(d, "clubCommunityRow")
            settled(d, 492, 2)
            const create = findChild(d, "createYourOwnCommunityPage")
            tap(d, "createCommunityButton")
            tryVerify(() => CreateTest.creations().length === 1 && !create.model.busy, 10000)
            compare(JSON.parse(CreateTest.creations()[0]).template_id, "1")
            compare(CreateTest.toasts(), ["community limit reached"])
            compare(d.wizard.step, 3)
            compare(d.height, 492)
            compare(findChild(d, "communityNameField").editor.text, create.model.defaultName)
        }
    
        function test_thePreviewShowsEachTemplateOnceAndStartsTheCreateStep_data() {
            return [ { tag: "light", dark: false }, { tag: "dark", dark: true } ]
        }
        function test_thePreviewShowsEachTemplateOnceAndStartsTheCreateStep(data) {
            CreateTest.reset(false)
            CreateTest.goHome()
            const p = createTemporaryObject(previewComponent, root)
            verify(p)
            if (data.dark) p.Theme.mode = Theme.Dark
            const mock = function(i) { return findChild(p, "previewMock" + i) }
            tryVerify(() => mock(0) !== null && mock(0).channels.entries.length > 0, 10000)
            const entries = mock(0).channels.entries
            compare(entries[0].name, "Moments", "the circle first")
            verify(entries[1].category)
            compare(mock(0).templateId, 7)
            compare(findChild(mock(0), "templateName").text, "Ada's Community")
            waitForRendering(p)
            let saved = false
            verify(p.grabToImage((r) => { saved = r.saveToFile(CreateTest.path("create_community_preview_" + data.tag + ".png")) }))
            tryVerify(() => saved, 10000)
            mouseClick(findChild(p, "previewTab2"))
            tryVerify(() => mock(2) !== null && mock(2).channels.entries.length > 0, 10000)
            mouseClick(findChild(p, "previewTab0"))
            mouseClick(findChild(p, "previewTab2"))
            tryCompare(p, "currentIndex", 2, 10000)
            compare(CreateTest.posts("/v1/communities/preview"), 2, "each template fetched once")
            mouseClick(findChild(p, "previewClub"))
            tryVerify(() => CreateTest.location() === "/create-community-wizard/create-you-own?template=4", 10000,
                      CreateTest.location())
            CreateTest.goHome()
            mouseClick(findChild(p, "previewFriend"))
            tryVerify(() => CreateTest.location() === "/create-community-wizard/create-you-own?template=9", 10000,
                      CreateTest.location())
        }
    }
}
