import QtQuick
import QtTest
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

    TestCase {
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
